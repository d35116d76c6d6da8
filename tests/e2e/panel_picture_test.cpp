// The panel picture of a freshly applied effect: the host's rows with readable text, the preview
// bar and the editor drawn by the effect with the default gradient and its two handles.
#include "bridge_fixture.h"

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

TEST_F(PanelPictureTest, DefaultPanelShowsTheGradientAndItsHandles)
{
    const RgbPicture picture = panel->drawPanel();
    ASSERT_EQ(picture.width, 440);
    ASSERT_EQ(picture.height, 260); // header, 5 rows, title row, control area, "Color Out"

    EXPECT_TRUE(near(picture.pixel(435, 5), 0x32, 0x32, 0x32, 0)) << "background";
    EXPECT_TRUE(hasText(picture, 24, 20, 200, 40)) << "\"Frequency\"";
    EXPECT_TRUE(hasText(picture, 220, 20, 300, 40)) << "its value";
    EXPECT_TRUE(hasText(picture, 24, 120, 200, 140)) << "\"Color Gradient\"";
    EXPECT_TRUE(hasText(picture, 24, 240, 200, 260)) << "\"Color Out\"";
    // "Loop time (sec)" is hidden while "Loop" is off: its row stays empty.
    EXPECT_FALSE(hasText(picture, 0, 100, 440, 120));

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

TEST_F(PanelPictureTest, LoopTimeHasItsRowWhileLoopIsOn)
{
    ASSERT_TRUE(instance->setParam(4, ParamValue::ofBoolean(true)));
    const RgbPicture picture = panel->drawPanel();
    EXPECT_TRUE(hasText(picture, 24, 100, 200, 120)) << "\"Loop time (sec)\"";
    EXPECT_TRUE(hasText(picture, 220, 100, 300, 120)) << "its value";
}

} // namespace
} // namespace vorlane::sim::test
