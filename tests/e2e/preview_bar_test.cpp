// What the preview bar in the title row shows: the gradient across its full width over 4-pixel
// checks, its ends in the outermost stops' colours.
#include "bridge_fixture.h"

#include <cstdlib>

namespace vorlane::sim::test {
namespace {

class PreviewBarTest : public BridgeTest {
protected:
    // The bar as the panel shows it: 200 × 20 from the title row's middle + 10.
    RgbPicture drawBar()
    {
        RgbPicture row;
        EXPECT_EQ(panel->draw(PanelArea::Title, &row).outcome.code, PF_Err_NONE);
        RgbPicture bar = filledPicture(kWidth, kHeight, 0, 0, 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                std::copy_n(row.pixel(kLeft + x, y), 3, bar.pixel(x, y));
        return bar;
    }

    static constexpr int kLeft = 220; // 0 + (420 - 0) × 0.5 + 10
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 20;
};

void expectColour(const RgbPicture& picture, int x, int y, int red, int green, int blue, int tolerance = 0)
{
    const uint8_t* p = picture.pixel(x, y);
    EXPECT_LE(std::abs(p[0] - red), tolerance) << "red at " << x << ", " << y;
    EXPECT_LE(std::abs(p[1] - green), tolerance) << "green at " << x << ", " << y;
    EXPECT_LE(std::abs(p[2] - blue), tolerance) << "blue at " << x << ", " << y;
}

// Light grey at the top-left, then white, alternating every 4 pixels both ways.
void expectChecks(const RgbPicture& bar)
{
    for (int y = 0; y < bar.height; ++y)
        for (int x = 0; x < bar.width; ++x) {
            const int shade = (x / 4 + y / 4) % 2 == 0 ? 0xdd : 0xff;
            const uint8_t* p = bar.pixel(x, y);
            ASSERT_TRUE(p[0] == shade && p[1] == shade && p[2] == shade) << x << ", " << y;
        }
}

TEST_F(PreviewBarTest, NoStopsShowOnlyTheChecks)
{
    setStops({});
    expectChecks(drawBar());
}

TEST_F(PreviewBarTest, TransparentStopShowsTheChecks)
{
    setStops({{0.5, PF_Pixel{255, 255, 0, 0}, 0.0}});
    expectChecks(drawBar());
}

TEST_F(PreviewBarTest, OneStopFillsTheBar)
{
    setStops({{0.3, kOpaqueRed, 100.0}});
    const RgbPicture bar = drawBar();
    for (int y = 0; y < bar.height; y += 19)
        for (int x = 0; x < bar.width; ++x)
            expectColour(bar, x, y, 255, 0, 0);
}

TEST_F(PreviewBarTest, StopsAreShownInPositionOrderWithFlatEnds)
{
    setStops({{0.8, kOpaqueBlue, 100.0}, {0.2, kOpaqueRed, 100.0}});
    const RgbPicture bar = drawBar();
    for (const int x : {0, 20, 38})
        expectColour(bar, x, 10, 255, 0, 0, 1);
    expectColour(bar, 100, 10, 128, 0, 128, 3);
    for (const int x : {162, 180, 199})
        expectColour(bar, x, 10, 0, 0, 255, 1);
    // A blend from red to blue in between.
    for (int x = 41; x < 160; ++x)
        EXPECT_LE(bar.pixel(x, 10)[0], bar.pixel(x - 1, 10)[0]) << x;
}

} // namespace
} // namespace vorlane::sim::test
