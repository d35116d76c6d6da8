// The host's Drawbot objects on their own: which buffers the supplier takes, how the surface
// draws an image through its transform with each interpolation policy, and how the host reports
// images the effect does not give back.
#include "bridge_fixture.h"

#include "panel/area_average.h"
#include "panel/drawbot_session.h"

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace vorlane::sim::test {
namespace {

// bufferProblem returns an optional problem; an empty result means the supplier takes the buffer.
TEST(DrawbotImageTest, SupplierTakesOnlyBuffersItCanRead)
{
    // 3 × 200 × 20 = 12000 zeroed bytes, which is enough for every 200 × 20 case at 600 bytes a
    // row.
    const std::vector<uint8_t> pixels(3 * 200 * 20);
    struct Case {
        int width, height, rowBytes;
        DRAWBOT_PixelLayout layout;
        const void* data;
        bool accepted;
    };
    // A row of 200 BGR pixels needs 600 bytes, so a stride of 599 is refused. A stride above the
    // row's length is taken (32 ≥ 30 for 10 pixels). Negative strides, a zero or negative side, a
    // side over kMaxDrawbotImageSide, the 32-bit layout and null data are all refused.
    const Case cases[] = {
        {200, 20, 600, kDRAWBOT_PixelLayout_24BGR, pixels.data(), true},
        {200, 20, 600, kDRAWBOT_PixelLayout_24RGB, pixels.data(), true},
        {10, 10, 32, kDRAWBOT_PixelLayout_24BGR, pixels.data(), true},
        {200, 20, 599, kDRAWBOT_PixelLayout_24BGR, pixels.data(), false},
        {200, 20, -600, kDRAWBOT_PixelLayout_24BGR, pixels.data(), false},
        {0, 20, 600, kDRAWBOT_PixelLayout_24BGR, pixels.data(), false},
        {200, -1, 600, kDRAWBOT_PixelLayout_24BGR, pixels.data(), false},
        {kMaxDrawbotImageSide + 1, 1, 3 * (kMaxDrawbotImageSide + 1), kDRAWBOT_PixelLayout_24BGR, pixels.data(), false},
        {10, 10, 40, kDRAWBOT_PixelLayout_32BGR, pixels.data(), false},
        {200, 20, 600, kDRAWBOT_PixelLayout_24BGR, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " / " + std::to_string(c.rowBytes));
        // A case is accepted exactly when no problem is returned.
        EXPECT_EQ(!DrawbotImage::bufferProblem(c.width, c.height, c.rowBytes, c.layout, c.data).has_value(),
                  c.accepted);
    }
}

TEST(DrawbotImageTest, RowsAreReadWithTheirStride)
{
    // Two rows of two pixels, blue-green-red, each row padded to 8 bytes.
    const std::array<uint8_t, 16> rows = {10, 20, 30, 40, 50, 60, 0xEE, 0xEE, 70, 80, 90, 100, 110, 120, 0xEE, 0xEE};
    // The stride is 8 for 6 bytes of pixels, so the 0xEE padding bytes must never be read as a
    // pixel.
    const DrawbotImage image(2, 2, 8, kDRAWBOT_PixelLayout_24BGR, rows.data());
    // Pixel (1, 0) starts at byte 3 as blue 40, green 50, red 60; rgb gives red first.
    EXPECT_EQ(image.rgb(1, 0), (std::array<uint8_t, 3>{60, 50, 40}));
    // Pixel (0, 1) starts at byte 8, one stride in, not at byte 6.
    EXPECT_EQ(image.rgb(0, 1), (std::array<uint8_t, 3>{90, 80, 70}));
}

// A 2 × 2 image drawn onto a black canvas: white at the top-left and bottom-right, black elsewhere.
TEST(DrawbotSurfaceTest, InterpolationPolicyChoosesTheFilter)
{
    // The stride is 6: row 0 is white then black, and row 1 is black then white.
    const std::array<uint8_t, 12> checks = {255, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255};
    const DrawbotImage image(2, 2, 6, kDRAWBOT_PixelLayout_24BGR, checks.data());
    // Scales both axes by 0.5 with no translation; mat[2][2] = 1 keeps the matrix affine.
    DRAWBOT_MatrixF32 half{};
    half.mat[0][0] = half.mat[1][1] = 0.5f;
    half.mat[2][2] = 1.0f;

    struct Case {
        DRAWBOT_InterpolationPolicy policy;
        DRAWBOT_PointF32 origin;
        bool halfSize;
        std::array<uint8_t, 3> expected[2]; // canvas pixels (0, 0) and (1, 0)
    };
    // At half size, canvas pixel 0 covers the whole 2 × 2 image and canvas pixel 1 covers none of
    // it. Averaging two white and two black pixels gives 255 / 2 rounded to 128. Shifted by 0.5,
    // the image's first pixel spans canvas 0.5 to 1.5, so with Med both canvas pixels take half of
    // a white pixel.
    const Case cases[] = {
        // Half size: the pixel under the centre, or the average of the 2 × 2 block.
        {kDRAWBOT_InterpolationPolicy_None, {0, 0}, true, {{255, 255, 255}, {0, 0, 0}}},
        {kDRAWBOT_InterpolationPolicy_Med, {0, 0}, true, {{128, 128, 128}, {0, 0, 0}}},
        {kDRAWBOT_InterpolationPolicy_High, {0, 0}, true, {{128, 128, 128}, {0, 0, 0}}},
        // Full size moved by half a pixel: an edge between pixels blends in, or snaps.
        {kDRAWBOT_InterpolationPolicy_None, {0.5f, 0}, false, {{255, 255, 255}, {0, 0, 0}}},
        {kDRAWBOT_InterpolationPolicy_Med, {0.5f, 0}, false, {{128, 128, 128}, {128, 128, 128}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.policy) + (c.halfSize ? " half" : " shifted"));
        // Each case starts from a new black 4 × 4 canvas, so no case sees an earlier case's
        // drawing.
        RgbPicture canvas = filledPicture(4, 4, 0, 0, 0);
        DrawbotSurface surface(canvas, CanvasRect{0, 0, 4, 4});
        if (c.halfSize)
            surface.transform(half);
        surface.setInterpolation(c.policy);
        // drawImage returns true when it drew; a false here would leave the canvas checks below
        // meaningless.
        ASSERT_TRUE(surface.drawImage(image, c.origin, 1.0f));
        for (int x = 0; x < 2; ++x) {
            const uint8_t* p = canvas.pixel(x, 0);
            EXPECT_EQ((std::array<uint8_t, 3>{p[0], p[1], p[2]}), c.expected[x]) << "x = " << x;
        }
    }
}

// The whole-region routine must give, byte for byte, what areaAverage and blendOnto give one
// canvas pixel at a time.
TEST(DrawbotSurfaceTest, AreaAveragesOfAWholeRegionAreThoseOfEachPixelOnItsOwn)
{
    // A noisy image, so that any sum taken over the wrong pixels shows.
    constexpr int kWidth = 61, kHeight = 23;
    std::vector<uint8_t> noise(3 * kWidth * kHeight);
    // A fixed seed makes the noise, and any failure, the same on every run.
    std::mt19937 random(7);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());

    struct Case {
        double scale;  // canvas pixels per image pixel
        double origin; // where image x and y 0 land on the canvas
        double opacity;
        DRAWBOT_PixelLayout layout;
    };
    // The cases cover downscaling by 2, 3 and 4, a non-integer scale of 0.7, scales of 1 and 2,
    // offset and fractional origins, half opacity and both layouts.
    const Case cases[] = {
        {0.5, 0, 1, kDRAWBOT_PixelLayout_24BGR},    {0.5, 0, 1, kDRAWBOT_PixelLayout_24RGB},
        {0.5, 3, 1, kDRAWBOT_PixelLayout_24BGR},    {1.0 / 3, 1, 1, kDRAWBOT_PixelLayout_24RGB},
        {0.25, 0, 1, kDRAWBOT_PixelLayout_24BGR},   {0.5, 0, 0.5, kDRAWBOT_PixelLayout_24BGR},
        {0.5, 0.25, 1, kDRAWBOT_PixelLayout_24BGR}, {0.7, 0, 1, kDRAWBOT_PixelLayout_24BGR},
        {1, 0, 1, kDRAWBOT_PixelLayout_24RGB},      {2, 1, 1, kDRAWBOT_PixelLayout_24BGR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", origin " + std::to_string(c.origin) + ", opacity " +
                     std::to_string(c.opacity) + ", layout " + std::to_string(c.layout));
        const DrawbotImage image(kWidth, kHeight, 3 * kWidth, c.layout, noise.data());
        // Maps a canvas coordinate to the image's; the same map serves x and y. For example, at
        // scale 0.5 and origin 3, canvas 5 maps to (5 − 3) / 0.5 = 4.
        const auto toImage = [&c](double canvas) { return (canvas - c.origin) / c.scale; };
        // The canvas pixels the image touches and some beyond, which take nothing from it.
        const CanvasRect area{0, 0, static_cast<int>(std::ceil(c.origin + kWidth * c.scale)) + 5,
                              static_cast<int>(std::ceil(c.origin + kHeight * c.scale)) + 5};
        // Both pictures start from the same non-black fill, so pixels the image misses compare
        // equal only if neither path touched them.
        RgbPicture whole = filledPicture(area.right, area.bottom, 10, 200, 30);
        RgbPicture single = filledPicture(area.right, area.bottom, 10, 200, 30);

        layAreaAveragesAxisAligned(whole, area, image, toImage, toImage, c.opacity);
        // The reference path: each canvas pixel's unit square, from x to x + 1, is mapped into the
        // image and averaged on its own.
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                blendOnto(single.pixel(x, y),
                          areaAverage(image, toImage(x), toImage(x + 1.0), toImage(y), toImage(y + 1.0)), c.opacity);

        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const uint8_t* a = whole.pixel(x, y);
                const uint8_t* b = single.pixel(x, y);
                // An ASSERT ends the whole test at the first differing pixel, so one failure does
                // not flood the output.
                ASSERT_EQ((std::array<uint8_t, 3>{a[0], a[1], a[2]}), (std::array<uint8_t, 3>{b[0], b[1], b[2]}))
                    << "at " << x << ", " << y;
            }
    }
}

TEST(DrawbotSurfaceTest, TransformsConcatenateAndDrawingStaysInTheClip)
{
    const std::array<uint8_t, 3> white = {255, 255, 255};
    const DrawbotImage image(1, 1, 3, kDRAWBOT_PixelLayout_24BGR, white.data());
    RgbPicture canvas = filledPicture(8, 8, 0, 0, 0);
    // The clip stops at column and row 6 of an 8 × 8 canvas, so columns 6 and 7 must stay black.
    DrawbotSurface surface(canvas, CanvasRect{0, 0, 6, 6});
    DRAWBOT_MatrixF32 scale{};
    scale.mat[0][0] = scale.mat[1][1] = 4.0f;
    scale.mat[2][2] = 1.0f;
    DRAWBOT_MatrixF32 shift = {};
    shift.mat[0][0] = shift.mat[1][1] = shift.mat[2][2] = 1.0f;
    // The translation sits in the bottom row, as with row vectors.
    shift.mat[2][0] = 1.0f; // one unit right, in the space before the scaling
    surface.transform(scale);
    surface.transform(shift); // applies first: the image lands at 4 × (1 + 0) = 4
    // The 1 × 1 image spans 0 to 1, which the shift moves to 1 to 2 and the scale to 4 to 8. The
    // clip cuts it at 6, leaving columns 4 and 5, rows 0 to 3, white.
    ASSERT_TRUE(surface.drawImage(image, DRAWBOT_PointF32{0, 0}, 1.0f));

    EXPECT_EQ(canvas.pixel(3, 0)[0], 0);
    EXPECT_EQ(canvas.pixel(4, 0)[0], 255);
    EXPECT_EQ(canvas.pixel(5, 3)[0], 255);
    EXPECT_EQ(canvas.pixel(6, 0)[0], 0); // outside the clip
    EXPECT_EQ(canvas.pixel(4, 4)[0], 0); // below the image
}

// An all-zero matrix has no inverse, so no canvas pixel can be mapped back into the image.
TEST(DrawbotSurfaceTest, SingularTransformDrawsNothing)
{
    const std::array<uint8_t, 3> white = {255, 255, 255};
    const DrawbotImage image(1, 1, 3, kDRAWBOT_PixelLayout_24BGR, white.data());
    RgbPicture canvas = filledPicture(2, 2, 0, 0, 0);
    DrawbotSurface surface(canvas, CanvasRect{0, 0, 2, 2});
    surface.transform(DRAWBOT_MatrixF32{});
    // drawImage reports false and leaves the canvas black.
    EXPECT_FALSE(surface.drawImage(image, DRAWBOT_PointF32{0, 0}, 1.0f));
    EXPECT_EQ(canvas.pixel(0, 0)[0], 0);
}

// The breaches the host sees in how the effect uses Drawbot, with the suites as the effect gets them.
class DrawbotBreachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = loadHost();
        const void* table = nullptr;
        // Each test acquires the supplier suite once, as the effect would, and TearDown releases
        // it so the suite is not left held.
        ASSERT_EQ(host->suites().acquire(kDRAWBOT_SupplierSuite, 1, &table), 0);
        supplier = static_cast<const DRAWBOT_SupplierSuite1*>(table);
    }
    void TearDown() override { host->suites().release(kDRAWBOT_SupplierSuite, 1); }

    // Whether a Drawbot object breach says the text.
    bool reported(const std::string& text) const
    {
        for (const Breach& breach : host->breaches())
            if (breach.kind == BreachKind::DrawbotObject && breach.message.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<Host> host;
    const DRAWBOT_SupplierSuite1* supplier = nullptr;
    RgbPicture canvas = filledPicture(4, 4, 0, 0, 0);
    // 12 bytes of 7 is exactly a 2 × 2 BGR image at 6 bytes a row.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(12, 7);
};

// The inner scope ends the session before the check; the session's end reports the image still
// live and frees it.
TEST_F(DrawbotBreachTest, ImagesNotReleasedAreReportedAndFreed)
{
    {
        DrawbotSession session(*host, canvas, CanvasRect{0, 0, 4, 4});
        DRAWBOT_ImageRef image = nullptr;
        ASSERT_EQ(supplier->NewImageFromBuffer(session.supplier(), 2, 2, 6, kDRAWBOT_PixelLayout_24BGR, pixels.data(),
                                               &image),
                  PF_Err_NONE);
        // The new image counts as live until it is released.
        EXPECT_EQ(session.liveImages(), 1u);
    }
    EXPECT_TRUE(reported("1 Drawbot image(s) not released"));
}

TEST_F(DrawbotBreachTest, ShortStrideIsRefusedWithoutAnImage)
{
    DrawbotSession session(*host, canvas, CanvasRect{0, 0, 4, 4});
    DRAWBOT_ImageRef image = nullptr;
    // A stride of 5 is shorter than 2 × 3 = 6 bytes, so creation fails with
    // PF_Err_BAD_CALLBACK_PARAM.
    EXPECT_EQ(
        supplier->NewImageFromBuffer(session.supplier(), 2, 2, 5, kDRAWBOT_PixelLayout_24BGR, pixels.data(), &image),
        PF_Err_BAD_CALLBACK_PARAM);
    // A refused buffer yields no image and leaves no image live.
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(session.liveImages(), 0u);
    // The reason is written into the arguments of the last logged call, the refused one.
    EXPECT_NE(host->log().calls().back().arguments.find("shorter than a row"), std::string::npos);
}

TEST_F(DrawbotBreachTest, ReleasingWhatIsNoImageIsABreach)
{
    DrawbotSession session(*host, canvas, CanvasRect{0, 0, 4, 4});
    DRAWBOT_ImageRef image = nullptr;
    ASSERT_EQ(
        supplier->NewImageFromBuffer(session.supplier(), 2, 2, 6, kDRAWBOT_PixelLayout_24BGR, pixels.data(), &image),
        PF_Err_NONE);
    ASSERT_EQ(supplier->ReleaseObject(image), PF_Err_NONE);

    // The first release freed the image, so the same reference is no live image any more.
    EXPECT_EQ(supplier->ReleaseObject(image), PF_Err_BAD_CALLBACK_PARAM); // twice
    // The supplier reference, cast to an object, is also refused.
    EXPECT_EQ(supplier->ReleaseObject(reinterpret_cast<DRAWBOT_ObjectRef>(session.supplier())),
              PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(reported("ReleaseObject of an object that is not a live image"));
}

// The host compares the buffer at release with its contents at creation; the release still
// succeeds and the breach is reported.
TEST_F(DrawbotBreachTest, PixelsChangedWhileTheHostHoldsTheImageAreABreach)
{
    DrawbotSession session(*host, canvas, CanvasRect{0, 0, 4, 4});
    DRAWBOT_ImageRef image = nullptr;
    ASSERT_EQ(
        supplier->NewImageFromBuffer(session.supplier(), 2, 2, 6, kDRAWBOT_PixelLayout_24BGR, pixels.data(), &image),
        PF_Err_NONE);
    // Byte 4 is the green of the first row's second pixel, changed while the host holds the image.
    pixels[4] = 99;
    EXPECT_EQ(supplier->ReleaseObject(image), PF_Err_NONE);
    EXPECT_TRUE(reported("changed while the host held it"));
}

} // namespace
} // namespace vorlane::sim::test
