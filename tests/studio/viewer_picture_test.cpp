#include "parameter_array.h"
#include "sim_fixture.h"
#include "viewer_frame.h"
#include "viewer_picture.h"

#include <gtest/gtest.h>

namespace vorlane::studio {
namespace {

using vorlane::test::opaque;

constexpr PF_Pixel kClear{0, 0, 0, 0};

juce::Colour shown(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y);
}

juce::Colour grey(uint8_t level)
{
    return juce::Colour(level, level, level);
}

// A 2 × 2 frame: red, clear / half-transparent white, blue.
sim::Layer smallFrame()
{
    sim::Layer frame(2, 2);
    frame.at(0, 0) = opaque(255, 0, 0);
    frame.at(1, 0) = kClear;
    frame.at(0, 1) = PF_Pixel{128, 255, 255, 255};
    frame.at(1, 1) = opaque(0, 0, 255);
    return frame;
}

// Each display pixel shows the frame pixel under its centre, over the checkerboard where the frame
// is transparent; the picture covers only the visible part of the area.
TEST(ViewerPicture, DisplayPixelsShowTheFramePixelUnderTheirCentreOverTheCheckerboard)
{
    const sim::Layer frame = smallFrame();
    const juce::Colour half = grey(static_cast<uint8_t>((255 * 128 + kCheckerLight * 127 + 127) / 255));
    struct Case {
        const char* name;
        double scale;
        juce::Point<double> corner;
        juce::Rectangle<int> area;
        juce::Rectangle<int> visible;
        std::vector<std::pair<juce::Point<int>, juce::Colour>> expected; // picture pixel, colour
    };
    const Case cases[] = {
        {"one to one",
         1.0,
         {10, 20},
         {0, 0, 100, 100},
         {10, 20, 2, 2},
         {{{0, 0}, juce::Colours::red}, {{1, 0}, grey(kCheckerLight)}, {{0, 1}, half}, {{1, 1}, juce::Colours::blue}}},
        {"twice",
         2.0,
         {0, 0},
         {0, 0, 100, 100},
         {0, 0, 4, 4},
         {{{1, 1}, juce::Colours::red}, {{3, 0}, grey(kCheckerLight)}, {{0, 3}, half}, {{2, 2}, juce::Colours::blue}}},
        {"half", 0.5, {0, 0}, {0, 0, 100, 100}, {0, 0, 1, 1}, {{{0, 0}, juce::Colours::blue}}},
        {"clipped by the area", 2.0, {-2, -2}, {0, 0, 1, 1}, {0, 0, 1, 1}, {{{0, 0}, juce::Colours::blue}}},
        {"off the area", 1.0, {50, 50}, {0, 0, 10, 10}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewerPlacement placement = placeFrame(2, 2, c.corner, c.scale, c.area, 1000);
        EXPECT_EQ(placement.visible, c.visible);
        ViewerPicture picture;
        picture.paint(frame, placement);
        ASSERT_EQ(picture.image().isValid(), !c.visible.isEmpty());
        if (c.visible.isEmpty())
            continue;
        EXPECT_EQ(picture.image().getBounds(), c.visible.withZeroOrigin());
        for (const auto& [at, colour] : c.expected)
            EXPECT_EQ(shown(picture.image(), at.x, at.y), colour) << at.toString();
    }
}

// The checkerboard's cells start at the frame's corner, so that they move with it, and a large
// picture (made in two bands) is the same as made in one.
TEST(ViewerPicture, CheckerCellsStartAtTheFramesCornerInEveryBand)
{
    sim::Layer frame(400, 400);
    ViewerPicture picture;
    picture.paint(frame, placeFrame(400, 400, {-5, -5}, 1.0, {0, 0, 400, 400}, 10));
    const juce::Image& image = picture.image();
    ASSERT_EQ(image.getWidth(), 395);
    for (const auto& [x, y] : {std::pair{0, 0}, {4, 4}, {5, 0}, {15, 0}, {5, 5}, {0, 300}, {5, 300}, {390, 390}}) {
        const bool light = (((x + 5) / 10) + ((y + 5) / 10)) % 2 == 0;
        EXPECT_EQ(shown(image, x, y), grey(light ? kCheckerLight : kCheckerDark)) << x << "," << y;
    }
}

// Made again at the same placement, the picture names the display pixels that show something else:
// the bounds of the frame pixels that changed (a transparent pixel's colour shows nowhere); all of it
// when the placement is new.
TEST(ViewerPicture, MadeAgainItNamesThePixelsThatShowSomethingElse)
{
    const juce::Rectangle<int> area(0, 0, 100, 100);
    const ViewerPlacement twice = placeFrame(4, 3, {10, 20}, 2.0, area, 5);
    const struct {
        const char* name;
        std::vector<std::pair<juce::Point<int>, PF_Pixel>> changes; // frame pixel, its new value
        ViewerPlacement placement;
        juce::Rectangle<int> changed;
    } cases[] = {
        {"the same frame", {}, twice, {}},
        {"one pixel", {{{1, 1}, opaque(0, 255, 0)}}, twice, {12, 22, 2, 2}},
        {"the last column, then the first",
         {{{3, 2}, opaque(1, 2, 3)}, {{0, 0}, opaque(1, 2, 3)}},
         twice,
         {10, 20, 8, 6}},
        {"a transparent pixel's colour", {{{2, 0}, PF_Pixel{0, 9, 9, 9}}}, twice, {}},
        {"a pixel made transparent", {{{2, 1}, kClear}}, twice, {14, 22, 2, 2}},
        {"at another place", {}, placeFrame(4, 3, {11, 20}, 2.0, area, 5), {11, 20, 8, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Layer frame(4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                frame.at(x, y) = x == 2 && y == 0 ? kClear : opaque(200, 100, 50);
        ViewerPicture picture;
        EXPECT_EQ(picture.paint(frame, twice), twice.visible) << "made for the first time";
        for (const auto& [at, value] : c.changes)
            frame.at(at.x, at.y) = value;
        EXPECT_EQ(picture.paint(frame, c.placement), c.changed);
        ViewerPicture fresh;
        fresh.paint(frame, c.placement);
        for (int y = 0; y < fresh.image().getHeight(); ++y)
            for (int x = 0; x < fresh.image().getWidth(); ++x)
                ASSERT_EQ(shown(picture.image(), x, y), shown(fresh.image(), x, y)) << x << "," << y;
    }
}

// A layer at a lower resolution: each pixel the average of its block, colours weighted by alpha, the
// blocks at the edges cut short.
TEST(ReducedLayer, EachPixelIsItsBlocksAverageWeightedByAlpha)
{
    sim::Layer layer(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            layer.at(x, y) = kClear;
    layer.at(0, 0) = opaque(200, 100, 0);
    layer.at(1, 0) = PF_Pixel{255, 0, 0, 0};
    layer.at(4, 2) = opaque(10, 20, 30);
    const sim::Layer half = sim::reducedLayer(layer, 2);
    ASSERT_EQ(half.width(), 3);
    ASSERT_EQ(half.height(), 2);
    EXPECT_EQ(half.at(0, 0).alpha, 128); // two opaque of four
    EXPECT_EQ(half.at(0, 0).red, 100);   // the clear pixels add no colour
    EXPECT_EQ(half.at(0, 0).green, 50);
    EXPECT_EQ(half.at(2, 1).alpha, 255); // a block of one pixel at the corner
    EXPECT_EQ(half.at(2, 1).blue, 30);
    EXPECT_EQ(half.at(1, 1).alpha, 0);
    EXPECT_TRUE(sim::reducedLayer(layer, 1).samePixels(layer));
}

// Below full resolution the effect renders the reduced layer: the frame is that size and keeps its
// alpha.
TEST(ViewerFrame, BelowFullResolutionTheFrameIsTheReducedLayersSize)
{
    auto host = sim::test::loadHost();
    sim::Instance& instance = *sim::applyEffect(*host).instance;
    sim::Layer layer = sim::makeDefaultLayer(64, 36);
    ViewerFrame viewer;
    for (const int divisor : {1, 2, 3, 4}) {
        SCOPED_TRACE(divisor);
        viewer.render(instance, layer, 1.0, divisor);
        const sim::Layer reduced = sim::reducedLayer(layer, divisor);
        ASSERT_EQ(viewer.frame().width(), reduced.width());
        ASSERT_EQ(viewer.frame().height(), reduced.height());
        for (const auto& [x, y] : {std::pair{0, 0}, {reduced.width() / 2, reduced.height() / 2}})
            EXPECT_EQ(viewer.frame().at(x, y).alpha, reduced.at(x, y).alpha);
    }
}

} // namespace
} // namespace vorlane::studio
