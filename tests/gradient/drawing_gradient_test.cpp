/*
 * Checks how drawingGradient turns a list of stops, each given as position, red, green, blue and
 * opacity, into an OrderedGradient. Entries come out sorted by position, and stops at equal
 * positions keep their list order. Positions are clamped into 0 to 1, and opacity becomes the
 * alpha byte.
 */
#include "gradient/drawing_gradient.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

TEST(DrawingGradient, OrdersStopsByPositionKeepingListOrderForEqualPositions)
{
    const GradientStopList stops = {
        {0.8, 0.0f, 0.0f, 1.0f, 1.0f}, // blue
        {0.2, 1.0f, 0.0f, 0.0f, 1.0f}, // red
        {0.5, 0.0f, 1.0f, 0.0f, 1.0f}, // green
        {0.2, 1.0f, 1.0f, 1.0f, 1.0f}, // white, after the red at the same position
    };
    const OrderedGradient gradient = drawingGradient(stops);

    // The two stops at 0.2 keep their list order, red before white, while the others sort by
    // position.
    const double positions[] = {0.2, 0.2, 0.5, 0.8};
    const juce::uint32 colours[] = {0xFFFF0000, 0xFFFFFFFF, 0xFF00FF00, 0xFF0000FF};
    ASSERT_EQ(gradient.getNumColours(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gradient.getColourPosition(i), positions[i]) << "entry " << i;
        EXPECT_EQ(gradient.getColour(i).getARGB(), colours[i]) << "entry " << i;
    }
}

TEST(DrawingGradient, KeepsTwoStopsAtZeroAndClampsPositions)
{
    const GradientStopList stops = {
        {0.0, 1.0f, 0.0f, 0.0f, 1.0f},
        {-0.5, 0.0f, 1.0f, 0.0f, 1.0f},
        {1.5, 0.0f, 0.0f, 1.0f, 1.0f},
    };
    const OrderedGradient gradient = drawingGradient(stops);
    // Clamping -0.5 to 0.0 puts its green stop after the red one already at 0.0, and 1.5 becomes
    // 1.0; no stop is dropped.
    ASSERT_EQ(gradient.getNumColours(), 3);
    EXPECT_EQ(gradient.getColourPosition(0), 0.0);
    EXPECT_EQ(gradient.getColour(0).getARGB(), 0xFFFF0000u);
    EXPECT_EQ(gradient.getColourPosition(1), 0.0);
    EXPECT_EQ(gradient.getColour(1).getARGB(), 0xFF00FF00u);
    EXPECT_EQ(gradient.getColourPosition(2), 1.0);
}

TEST(DrawingGradient, OpacityBecomesAlphaByTruncation)
{
    // Half opacity is alpha 127, a tenth is 25 (25.5996 truncated); no stops, no entries.
    const GradientStopList stops = {{0.3, 1.0f, 0.0f, 0.0f, 0.5f}, {0.6, 0.0f, 0.0f, 1.0f, 0.1f}};
    const OrderedGradient gradient = drawingGradient(stops);
    EXPECT_EQ(gradient.getColour(0).getAlpha(), 127);
    EXPECT_EQ(gradient.getColour(1).getAlpha(), 25);
    EXPECT_EQ(drawingGradient({}).getNumColours(), 0);
}

} // namespace
} // namespace vorlane
