// A framed window's position chosen so that JUCE's round trip through pixels and the window
// manager's frame leaves it where it was put, in the middle of the work area and inside it.
#include "steady_position.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlane::studio {
namespace {

// Points to pixels and back as JUCE converts them: scaled, then rounded half to even.
int rounded(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

TEST(SteadyPosition, IsWhereTheRoundTripLeavesTheWindowNearestTheMiddleOfTheWorkArea)
{
    const struct {
        const char* what;
        double scale; // pixels to a point
        PlacementAxis axis;
        int wanted;
        int chosen;
    } cases[] = {
        {"a border of one pixel at two to a point, filling the area: the even point that fits",
         2.0,
         {0, 1600, 1598, 1, 0},
         1,
         0},
        {"the same with room: the even point nearest the middle", 2.0, {0, 1600, 1198, 1, 0}, 101, 100},
        {"a title bar of whole points: where wanted", 2.0, {0, 1000, 999, 32, 32}, 16, 16},
        {"one pixel to a point: where wanted", 1.0, {0, 1024, 900, 1, 1}, 63, 63},
        {"a work area that starts below a panel", 1.0, {24, 976, 900, 30, 30}, 92, 92},
        {"three pixels to two points: the one point that stays", 1.5, {0, 1500, 1000, 1, 0}, 168, 167},
        {"a window longer than the area: where wanted", 2.0, {0, 1600, 1700, 1, 0}, 5, 5},
    };
    for (const auto& c : cases) {
        const AxisConversion toPixels = [&](int points) { return rounded(points * c.scale); };
        const AxisConversion toPoints = [&](int pixels) { return rounded(pixels / c.scale); };
        const int chosen = steadyPosition(c.wanted, c.axis, toPixels, toPoints);
        EXPECT_EQ(chosen, c.chosen) << c.what;
        if (c.axis.framedLength <= c.axis.areaLength) {
            // Where the window manager puts the window, JUCE reads the same position back.
            const int frameStart = toPixels(chosen) - c.axis.frameBeforeCounted;
            EXPECT_EQ(toPoints(frameStart + c.axis.frameBefore), chosen) << c.what;
        }
    }
}

} // namespace
} // namespace vorlane::studio
