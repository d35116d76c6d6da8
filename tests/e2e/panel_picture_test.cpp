// The panel picture of a freshly applied effect: the host's rows with readable text, the preview
// bar and the editor drawn by the effect with the default gradient and its two handles.
#include "bridge_fixture.h"
#include "panel/panel_rows.h"

#include <algorithm>
#include <cstdlib>

namespace vorlane::sim::test {
namespace {

using PanelPictureTest = BridgeTest;

bool near(const uint8_t* p, int red, int green, int blue, int tolerance)
{
    return std::abs(p[0] - red) <= tolerance && std::abs(p[1] - green) <= tolerance &&
           std::abs(p[2] - blue) <= tolerance;
}

// Whether any pixel of the rectangle is clearly brighter than the background (text drawn there).
bool hasText(const RgbPicture& picture, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            for (int channel = 0; channel < 3; ++channel)
                if (picture.pixel(x, y)[channel] > 0x80)
                    return true;
    return false;
}

// Whether a parameter's row, where the panel lays it out, shows text in its name (from 24 to 200)
// or in its value (from the value column on, 80 wide).
bool nameShown(const RgbPicture& picture, const ControlPanel& panel, int index)
{
    const int top = panel.rowOf(index).value().top;
    return hasText(picture, 24, top, 200, top + ControlPanel::kRowHeight);
}

bool valueShown(const RgbPicture& picture, const ControlPanel& panel, int index)
{
    const int top = panel.rowOf(index).value().top;
    return hasText(picture, kPanelValueColumn, top, kPanelValueColumn + 80, top + ControlPanel::kRowHeight);
}

TEST_F(PanelPictureTest, DefaultPanelShowsTheGradientAndItsHandles)
{
    const RgbPicture picture = panel->drawPanel();
    ASSERT_EQ(picture.width, 440);
    ASSERT_EQ(picture.height, 260); // header, 5 rows, title row, control area, "Color Out"

    EXPECT_TRUE(near(picture.pixel(435, 5), 0x32, 0x32, 0x32, 0)) << "background";
    EXPECT_TRUE(nameShown(picture, *panel, 1)) << "\"Frequency\"";
    EXPECT_TRUE(valueShown(picture, *panel, 1)) << "its value";
    const PF_Rect title = panel->frame(PanelArea::Title);
    EXPECT_TRUE(hasText(picture, 24, title.top, 200, title.bottom + 1)) << "\"Color Gradient\"";
    EXPECT_TRUE(nameShown(picture, *panel, 105)) << "\"Color Out\"";
    // "Loop time (sec)" is hidden while "Loop" is off: the row under "Loop" stays empty.
    const int underLoop = panel->rowOf(4).value().top + ControlPanel::kRowHeight;
    EXPECT_FALSE(hasText(picture, 0, underLoop, 440, underLoop + ControlPanel::kRowHeight));

    // Preview bar in the title row, blue to red.
    EXPECT_TRUE(near(picture.pixel(222, 130), 0, 0, 255, 8));
    EXPECT_TRUE(near(picture.pixel(417, 130), 255, 0, 0, 8));
    // The editor's bar, blue to red.
    EXPECT_TRUE(near(picture.pixel(36, 180), 0, 0, 255, 8));
    EXPECT_TRUE(near(picture.pixel(404, 180), 255, 0, 0, 8));
    // The two handles' swatches in the handle row.
    EXPECT_TRUE(near(picture.pixel(32, 234), 0, 0, 255, 0));
    EXPECT_TRUE(near(picture.pixel(409, 234), 255, 0, 0, 0));
}

// The panel drawn for a display with two pixels to a point: everything where it was, at twice the
// resolution. The effect's drawing, made at twice the size, lands pixel for pixel; reduced two to
// one it is the picture at one pixel to a point (which the host's filter averages from it).
TEST_F(PanelPictureTest, AtDisplayScaleTwoThePanelHasTwiceThePixelsOfTheSameDrawing)
{
    const RgbPicture single = panel->drawPanel();
    panel->setDisplayScale(2);
    const RgbPicture twice = panel->drawPanel();
    ASSERT_EQ(twice.width, 2 * single.width);
    ASSERT_EQ(twice.height, 2 * single.height);

    const PF_Rect control = panel->frame(PanelArea::Control);
    int maxDifference = 0;
    for (int y = control.top; y <= control.bottom; ++y)
        for (int x = control.left; x <= control.right; ++x)
            for (int c = 0; c < 3; ++c) {
                const int sum = twice.pixel(2 * x, 2 * y)[c] + twice.pixel(2 * x + 1, 2 * y)[c] +
                                twice.pixel(2 * x, 2 * y + 1)[c] + twice.pixel(2 * x + 1, 2 * y + 1)[c];
                maxDifference = std::max(maxDifference, std::abs((sum + 2) / 4 - single.pixel(x, y)[c]));
            }
    EXPECT_LE(maxDifference, 1) << "the control area at two pixels to a point, reduced, is the one at one";

    // The host's text is drawn at the new size, not enlarged: the "Frequency" row differs from the
    // picture at one pixel to a point with each pixel doubled.
    int redrawn = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 0; x < 880; ++x)
            redrawn += twice.pixel(x, y)[0] != single.pixel(x / 2, y / 2)[0];
    EXPECT_GT(redrawn, 100);
    EXPECT_TRUE(near(twice.pixel(2 * 435, 2 * 5), 0x32, 0x32, 0x32, 0)) << "background";

    panel->setDisplayScale(1);
    const RgbPicture again = panel->drawPanel();
    EXPECT_EQ(again.rgb, single.rgb) << "back at one pixel to a point, the picture is the first one";
}

TEST_F(PanelPictureTest, LoopTimeHasItsRowWhileLoopIsOn)
{
    ASSERT_TRUE(instance->setParam(4, ParamValue::ofBoolean(true)));
    const RgbPicture picture = panel->drawPanel();
    EXPECT_TRUE(nameShown(picture, *panel, 5)) << "\"Loop time (sec)\"";
    EXPECT_TRUE(valueShown(picture, *panel, 5)) << "its value";
}

} // namespace
} // namespace vorlane::sim::test
