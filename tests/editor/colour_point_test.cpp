#include "editor/colour_point.h"

#include "pixel_probe.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vorlane {
namespace {

using test::kUntouched;
using test::rgbAt;

constexpr uint32_t kLightGrey = 0xD3D3D3;

// The figures of a handle of a given size: w × h, half = w / 2, swatch (2, h − w + 2, w − 4, w − 4).
struct HandleSize {
    int width;
    int height;
    int half() const { return width / 2; }
    juce::Rectangle<int> swatch() const { return {2, height - width + 2, width - 4, width - 4}; }
};

void PrintTo(const HandleSize& size, std::ostream* os)
{
    *os << size.width << " x " << size.height;
}

juce::Image paintHandle(HandleSize size, juce::Colour colour)
{
    GradientDesigner::ColourPoint point(0.5, colour);
    point.setSize(size.width, size.height);
    juce::Image image = test::untouchedImage(size.width, size.height);
    juce::Graphics g(image);
    point.paintEntireComponent(g, false);
    return image;
}

class ColourPointDrawing : public ::testing::TestWithParam<HandleSize> {};

TEST_P(ColourPointDrawing, SwatchShowsTheColourWithItsShadowBelowRight)
{
    const HandleSize size = GetParam();
    const juce::Image image = paintHandle(size, juce::Colour(0xFF3366CC));
    const juce::Rectangle<int> swatch = size.swatch();

    for (int y = swatch.getY(); y < swatch.getBottom(); ++y)
        for (int x = swatch.getX(); x < swatch.getRight(); ++x)
            ASSERT_EQ(rgbAt(image, x, y), 0x3366CCu) << x << "," << y;

    // The shadow, the swatch moved by (1, 1), shows along the right and bottom edges.
    for (int y = swatch.getY() + 1; y <= swatch.getBottom(); ++y)
        EXPECT_EQ(rgbAt(image, swatch.getRight(), y), kLightGrey) << "right edge y " << y;
    for (int x = swatch.getX() + 1; x <= swatch.getRight(); ++x)
        EXPECT_EQ(rgbAt(image, x, swatch.getBottom()), kLightGrey) << "bottom edge x " << x;
}

TEST_P(ColourPointDrawing, GreyEavesLineBlackBottomAndSides)
{
    const HandleSize size = GetParam();
    const juce::Image image = paintHandle(size, juce::Colour(0xFF3366CC));

    // The grey line across the eaves; its ends lie under the black sides.
    for (int x = 1; x < size.width - 1; ++x)
        EXPECT_EQ(rgbAt(image, x, size.half()), test::kGreyRgb) << "x " << x;
    for (int x = 0; x < size.width; ++x)
        EXPECT_EQ(rgbAt(image, x, size.height - 1), test::kBlackRgb) << "bottom x " << x;
    for (int y = size.half(); y < size.height; ++y) {
        EXPECT_EQ(rgbAt(image, 0, y), test::kBlackRgb) << "left y " << y;
        EXPECT_EQ(rgbAt(image, size.width - 1, y), test::kBlackRgb) << "right y " << y;
    }
}

TEST_P(ColourPointDrawing, LightGreyRoofUnderABlackOutline)
{
    const HandleSize size = GetParam();
    const int w = size.width;
    const int half = size.half();
    const juce::Image image = paintHandle(size, juce::Colour(0xFF3366CC));

    // Inside the roof, clear of the outline.
    EXPECT_EQ(rgbAt(image, w / 2, half - 2), kLightGrey);
    EXPECT_EQ(rgbAt(image, w / 2 - 2, half - 1), kLightGrey);
    EXPECT_EQ(rgbAt(image, w / 2 + 2, half - 1), kLightGrey);

    // Pixels whose centres lie on the outline, halfway up each slope, are nearly black (the
    // one-pixel stroke is anti-aliased, so only most of each pixel is covered).
    const int y = half - half / 2 - 1;
    const juce::Point<int> onOutline[] = {{half / 2, y}, {w - half / 2 - 1, y}};
    for (const auto p : onOutline) {
        const juce::Colour c = image.getPixelAt(p.x, p.y);
        EXPECT_LT(c.getRed(), 0x40) << p.toString();
        EXPECT_LT(c.getGreen(), 0x40) << p.toString();
        EXPECT_LT(c.getBlue(), 0x40) << p.toString();
    }
}

TEST_P(ColourPointDrawing, PixelsBesideTheRoofAndTheSwatchAreLeftAlone)
{
    const HandleSize size = GetParam();
    const int w = size.width;
    const int h = size.height;
    const juce::Rectangle<int> swatch = size.swatch();
    const juce::Image image = paintHandle(size, juce::Colour(0xFF3366CC));

    EXPECT_EQ(rgbAt(image, 0, 0), kUntouched);
    EXPECT_EQ(rgbAt(image, w - 1, 0), kUntouched);
    // Between the left side and the swatch.
    for (int y = size.half() + 1; y < h - 1; ++y)
        EXPECT_EQ(rgbAt(image, 1, y), kUntouched) << "y " << y;
    // Between the eaves and the swatch.
    for (int y = size.half() + 1; y < swatch.getY(); ++y)
        for (int x = 1; x < w - 1; ++x)
            EXPECT_EQ(rgbAt(image, x, y), kUntouched) << x << "," << y;
    // The corners the shadow leaves free.
    EXPECT_EQ(rgbAt(image, swatch.getRight(), swatch.getY()), kUntouched);
    EXPECT_EQ(rgbAt(image, swatch.getX(), swatch.getBottom()), kUntouched);
}

TEST_P(ColourPointDrawing, TranslucentColoursShowOverWhite)
{
    const HandleSize size = GetParam();
    const juce::Rectangle<int> swatch = size.swatch();

    const juce::Image transparent = paintHandle(size, juce::Colour(0x00FF0000));
    for (int y = swatch.getY(); y < swatch.getBottom(); ++y)
        for (int x = swatch.getX(); x < swatch.getRight(); ++x)
            ASSERT_EQ(rgbAt(transparent, x, y), test::kWhiteRgb) << x << "," << y;

    // Red at alpha 128 is half red, half white: (255, 127.5, 127.5), within a step of rounding.
    const juce::Image half = paintHandle(size, juce::Colour(0x80FF0000));
    for (int y = swatch.getY(); y < swatch.getBottom(); ++y)
        for (int x = swatch.getX(); x < swatch.getRight(); ++x) {
            const juce::Colour c = half.getPixelAt(x, y);
            ASSERT_GE(c.getRed(), 254) << x << "," << y;
            ASSERT_NEAR(c.getGreen(), 127.5, 1.0) << x << "," << y;
            ASSERT_NEAR(c.getBlue(), 127.5, 1.0) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(BothScales, ColourPointDrawing, ::testing::Values(HandleSize{12, 18}, HandleSize{24, 36}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(ColourPointDrawing, SwatchAt12By18IsTheEightPixelSquareAt2And8)
{
    const juce::Image image = paintHandle({12, 18}, juce::Colour(0xFF3366CC));
    EXPECT_EQ(rgbAt(image, 2, 8), 0x3366CCu);
    EXPECT_EQ(rgbAt(image, 9, 15), 0x3366CCu);
    EXPECT_EQ(rgbAt(image, 10, 16), kLightGrey);
    EXPECT_EQ(rgbAt(image, 1, 8), kUntouched);
    EXPECT_EQ(rgbAt(image, 2, 7), kUntouched);
}

} // namespace
} // namespace vorlane
