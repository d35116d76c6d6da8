/*
 * Tests GradientDesigner at two scales by building it from a list of stops, painting it into an
 * image pre-filled with kUntouched, and then probing single pixels and the bounds of its handle
 * children. Each Scale row holds the physical layout expected for a 400 × 100 designer, so one
 * TEST_P body checks both scales against its own numbers. paint() builds the designer and the
 * image together, and forEachBarPixel visits only the bar's interior. The suite is instantiated
 * for scale 1 and scale 2, and two plain tests cover the end handles at scale 2 and the truncation
 * of fractional sizes.
 */
#include "editor/gradient_designer.h"

#include "pixel_probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vorlane {
namespace {

using test::kUntouched;
using test::rgbAt;

// The colour expected in checkerboard cells whose column plus row index is even; the other cells
// are expected to be white.
constexpr uint32_t kCheckerGrey = 0xDDDDDD;

struct Stop {
    double position;
    juce::uint32 argb;
};

// Adds the stops in the order they are listed, so the tests on equal positions see them in the
// order written.
OrderedGradient stopsOf(const std::vector<Stop>& stops)
{
    OrderedGradient gradient;
    for (const Stop& stop : stops)
        gradient.addColour(stop.position, juce::Colour(stop.argb));
    return gradient;
}

// The layout of a 400 × 100 designer at a scale.
struct Scale {
    float scale;
    int width; // component
    int height;
    juce::Rectangle<int> bar; // gradientArea
    int handleWidth;
    int handleHeight;
    int cell; // checkerboard cell
};

void PrintTo(const Scale& s, std::ostream* os)
{
    *os << "scale " << s.scale;
}

// At scale 1 the bar is inset by one handle width on each side, 12 + 376 + 12 = 400, and ends
// where the 18-pixel handle row begins, 82 + 18 = 100; at scale 2 every value doubles.
const Scale kScale1{1.0f, 400, 100, {12, 0, 376, 82}, 12, 18, 10};
const Scale kScale2{2.0f, 800, 200, {24, 0, 752, 164}, 24, 36, 20};

// Keeps the designer alive next to its image, so tests can read child bounds after painting.
struct Painted {
    std::unique_ptr<GradientDesigner> designer;
    juce::Image image;
};

// The designer is always constructed at 400 × 100 with the scale passed in, while the image is
// sized to the physical s.width × s.height, so painting fills it exactly.
Painted paint(const std::vector<Stop>& stops, const Scale& s)
{
    Painted painted{std::make_unique<GradientDesigner>(stopsOf(stops), 400, 100, s.scale),
                    test::untouchedImage(s.width, s.height)};
    juce::Graphics g(painted.image);
    // Paints the component together with its handle children, so handle pixels appear in the image
    // too.
    painted.designer->paintEntireComponent(g, false);
    return painted;
}

// Every pixel inside the frame.
template <typename Check>
void forEachBarPixel(const Scale& s, Check check)
{
    // Starts one pixel in and stops one pixel short to skip the grey frame; at scale 1 x runs from
    // 13 to 386 and y from 1 to 80.
    for (int y = s.bar.getY() + 1; y < s.bar.getBottom() - 1; ++y)
        for (int x = s.bar.getX() + 1; x < s.bar.getRight() - 1; ++x)
            check(x, y);
}

class GradientDesignerAtScale : public ::testing::TestWithParam<Scale> {};

TEST_P(GradientDesignerAtScale, SizeAndHandlesFollowTheLayout)
{
    const Scale& s = GetParam();
    const GradientDesigner designer(stopsOf({{0.0, 0xFFFF0000}, {0.5, 0xFF00FF00}, {1.0, 0xFF0000FF}}), 400, 100,
                                    s.scale);
    EXPECT_EQ(designer.getWidth(), s.width);
    EXPECT_EQ(designer.getHeight(), s.height);

    // One child per stop (the end entries' handles are not children), centred on (bar width + 2) ×
    // position from the bar's left edge.
    ASSERT_EQ(designer.getNumChildComponents(), 3);
    // Handles sit directly below the bar, so their top edge is the bar's bottom.
    const int row = s.bar.getBottom();
    // At scale 1 the three handles are expected at x 12 − 6 = 6, 12 + 378 / 2 − 6 = 195, and 388 +
    // 2 − 6 = 384; at scale 2 they are expected at 12, 389 and 766.
    const int expectedX[] = {s.bar.getX() - s.handleWidth / 2,
                             s.bar.getX() + (s.bar.getWidth() + 2) / 2 - s.handleWidth / 2,
                             s.bar.getRight() + 2 - s.handleWidth / 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(designer.getChildComponent(i)->getBounds(),
                  juce::Rectangle<int>(expectedX[i], row, s.handleWidth, s.handleHeight))
            << "handle " << i;
}

TEST_P(GradientDesignerAtScale, BarIsFramedInGreyAndNothingElseIsPaintedButTheHandles)
{
    const Scale& s = GetParam();
    const Painted painted = paint({{0.5, 0xFF2080C0}}, s);
    const juce::Image& image = painted.image;

    // The top and bottom rows of the bar's rectangle are the frame.
    for (int x = s.bar.getX(); x < s.bar.getRight(); ++x) {
        EXPECT_EQ(rgbAt(image, x, s.bar.getY()), test::kGreyRgb) << "top x " << x;
        EXPECT_EQ(rgbAt(image, x, s.bar.getBottom() - 1), test::kGreyRgb) << "bottom x " << x;
    }
    for (int y = s.bar.getY(); y < s.bar.getBottom(); ++y) {
        EXPECT_EQ(rgbAt(image, s.bar.getX(), y), test::kGreyRgb) << "left y " << y;
        EXPECT_EQ(rgbAt(image, s.bar.getRight() - 1, y), test::kGreyRgb) << "right y " << y;
        // The columns just outside the frame must stay kUntouched, which shows that the frame does
        // not spread into the margins.
        EXPECT_EQ(rgbAt(image, s.bar.getX() - 1, y), kUntouched) << "left margin y " << y;
        EXPECT_EQ(rgbAt(image, s.bar.getRight(), y), kUntouched) << "right margin y " << y;
    }

    // The handle row shows the one handle and nothing else.
    const juce::Rectangle<int> handle = painted.designer->getChildComponent(0)->getBounds();
    // Every pixel below the bar outside the handle's bounds must be untouched; ASSERT stops at the
    // first stray pixel rather than reporting thousands.
    for (int y = s.bar.getBottom(); y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (!handle.contains(x, y)) {
                ASSERT_EQ(rgbAt(image, x, y), kUntouched) << x << "," << y;
            }
        }
    }
    // Confirms the handle really was painted, not merely that nothing else was.
    EXPECT_EQ(rgbAt(image, handle.getX(), s.height - 1), 0x000000u); // its black bottom-left corner
}

TEST_P(GradientDesignerAtScale, NoStopsGiveABlackBarAndNoHandle)
{
    const Scale& s = GetParam();
    const Painted painted = paint({}, s);
    // With no stops there is no child, and the bar interior is black.
    EXPECT_EQ(painted.designer->getNumChildComponents(), 0);
    forEachBarPixel(s, [&](int x, int y) { ASSERT_EQ(rgbAt(painted.image, x, y), 0x000000u) << x << "," << y; });
    // The bottom row must be untouched across its whole width, which shows no handle was painted.
    for (int x = 0; x < s.width; ++x)
        ASSERT_EQ(rgbAt(painted.image, x, s.height - 1), kUntouched) << "x " << x;
}

TEST_P(GradientDesignerAtScale, OneStopFillsTheBarWithItsColour)
{
    const Scale& s = GetParam();
    // A single stop at 0.3 must colour the bar on both sides of its position.
    const Painted painted = paint({{0.3, 0xFF2080C0}}, s);
    EXPECT_EQ(painted.designer->getNumChildComponents(), 1);
    forEachBarPixel(s, [&](int x, int y) { ASSERT_EQ(rgbAt(painted.image, x, y), 0x2080C0u) << x << "," << y; });
}

TEST_P(GradientDesignerAtScale, TransparentStopShowsTheCheckerboard)
{
    const Scale& s = GetParam();
    const Painted painted = paint({{0.5, 0x00000000}}, s);
    // Cells of 10 pixels times the scale from the bar's top-left corner, light grey first.
    forEachBarPixel(s, [&](int x, int y) {
        // Worked example at scale 1: pixel (25, 5) gives cellX = (25 − 12) / 10 = 1 and cellY = 0;
        // the sum is odd, so the pixel is expected to be white.
        const int cellX = (x - s.bar.getX()) / s.cell;
        const int cellY = (y - s.bar.getY()) / s.cell;
        ASSERT_EQ(rgbAt(painted.image, x, y), (cellX + cellY) % 2 == 0 ? kCheckerGrey : test::kWhiteRgb)
            << x << "," << y;
    });
}

TEST_P(GradientDesignerAtScale, TwoStopsAreFlatOutsideAndBlendBetween)
{
    const Scale& s = GetParam();
    const Painted painted = paint({{0.3, 0xFFFF0000}, {0.6, 0xFF0000FF}}, s);
    // Only the centre row is sampled.
    const int y = s.bar.getCentreY();
    const double barWidth = s.bar.getWidth();

    // The starting values lie outside 0..255, so the first blended pixel always passes the
    // monotonic checks.
    int lastRed = 256;
    int lastBlue = -1;
    for (int x = s.bar.getX() + 1; x < s.bar.getRight() - 1; ++x) {
        const double along = (x - s.bar.getX()) / barWidth;
        const juce::Colour c = painted.image.getPixelAt(x, y);
        // A margin of 2 / barWidth, two pixels, is left untested around each stop. At scale 1 the
        // pixels up to x = 122 must be pure red, because (122 − 12) / 376 < 0.3 − 2 / 376.
        if (along < 0.3 - 2 / barWidth) {
            ASSERT_EQ(c.getARGB() & 0xFFFFFF, 0xFF0000u) << "x " << x;
        } else if (along > 0.6 + 2 / barWidth) {
            ASSERT_EQ(c.getARGB() & 0xFFFFFF, 0x0000FFu) << "x " << x;
        } else if (along > 0.3 + 2 / barWidth && along < 0.6 - 2 / barWidth) {
            ASSERT_EQ(c.getGreen(), 0) << "x " << x;
            ASSERT_GT(c.getRed(), 0) << "x " << x;
            ASSERT_GT(c.getBlue(), 0) << "x " << x;
            ASSERT_LE(c.getRed(), lastRed) << "x " << x;
            ASSERT_GE(c.getBlue(), lastBlue) << "x " << x;
            lastRed = c.getRed();
            lastBlue = c.getBlue();
        }
    }
    // These checks also fail if no pixel reached the blend branch, because lastRed would still be
    // 256.
    EXPECT_LT(lastRed, 0x20);
    EXPECT_GT(lastBlue, 0xE0);
}

TEST_P(GradientDesignerAtScale, StopsAtTheSamePositionKeepTheirOrder)
{
    const Scale& s = GetParam();
    const Painted painted = paint({{0.5, 0xFFFF0000}, {0.5, 0xFF0000FF}}, s);
    const int y = s.bar.getCentreY();

    // The first one ends the bar's left half, the second one starts the right half.
    EXPECT_EQ(rgbAt(painted.image, s.bar.getX() + s.bar.getWidth() / 4, y), 0xFF0000u);
    EXPECT_EQ(rgbAt(painted.image, s.bar.getX() + s.bar.getWidth() * 3 / 4, y), 0x0000FFu);

    // Both handles lie in the same place; the second is painted over the first.
    ASSERT_EQ(painted.designer->getNumChildComponents(), 2);
    const juce::Rectangle<int> handle = painted.designer->getChildComponent(1)->getBounds();
    EXPECT_EQ(painted.designer->getChildComponent(0)->getBounds(), handle);
    // A point on the handle's centre line, half a handle width above its bottom edge, must show
    // the second stop's colour, so child 1 is drawn last.
    EXPECT_EQ(rgbAt(painted.image, handle.getCentreX(), handle.getBottom() - s.handleWidth / 2), 0x0000FFu);
}

TEST_P(GradientDesignerAtScale, StopsAtZeroStayBetweenTheEndEntries)
{
    // Two stops at 0.0 and none after them: the second one's colour fills the bar and its handle
    // lies over the first, centred on the bar's left edge.
    const Scale& s = GetParam();
    const Painted painted = paint({{0.0, 0xFFFF0000}, {0.0, 0xFF00FF00}}, s);
    // The whole interior takes the second stop's colour, including the pixels right of both stops.
    forEachBarPixel(s, [&](int x, int y) { ASSERT_EQ(rgbAt(painted.image, x, y), 0x00FF00u) << x << "," << y; });

    ASSERT_EQ(painted.designer->getNumChildComponents(), 2);
    const juce::Rectangle<int> handle = painted.designer->getChildComponent(1)->getBounds();
    // The same x as a single stop at 0.0, one half handle width left of the bar.
    EXPECT_EQ(handle.getX(), s.bar.getX() - s.handleWidth / 2);
    EXPECT_EQ(rgbAt(painted.image, handle.getCentreX(), handle.getBottom() - s.handleWidth / 2), 0x00FF00u);
}

INSTANTIATE_TEST_SUITE_P(Scales, GradientDesignerAtScale, ::testing::Values(kScale1, kScale2),
                         [](const auto& info) { return "x" + std::to_string(static_cast<int>(info.param.scale)); });

TEST(GradientDesigner, HandlesForTheEndsAtScale2LieAt12And766)
{
    // The end positions from the layout at scale 2: 24 − 12 = 12 and 776 + 2 − 12 = 766.
    const GradientDesigner designer(stopsOf({{0.0, 0xFFFF0000}, {1.0, 0xFF0000FF}}), 400, 100, 2.0f);
    EXPECT_EQ(designer.getChildComponent(0)->getX(), 12);
    EXPECT_EQ(designer.getChildComponent(1)->getX(), 766);
}

TEST(GradientDesigner, SizeIsTruncatedAfterScaling)
{
    // Each size is multiplied by 1.5 and truncated rather than rounded; rounding would give 602
    // and 152.
    const GradientDesigner designer(stopsOf({}), 401, 101, 1.5f);
    EXPECT_EQ(designer.getWidth(), 601);  // 601.5
    EXPECT_EQ(designer.getHeight(), 151); // 151.5
}

} // namespace
} // namespace vorlane
