// A scripted gesture through the host leaves the stops as the editor's rules say, and the next draw
// shows them: the control area the host shows matches the designer painted directly at its panel
// size from the same stops, up to what the half-size filtering of the host's blit changes.
#include "bridge_fixture.h"
#include "stop_handles.h"

#include "editor/gradient_designer.h"
#include "gradient/drawing_gradient.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace vorlane::sim::test {
namespace {

using vorlane::test::stopHandle;

class RoundTripTest : public BridgeTest {
protected:
    // The stops as the effect reads them from this host (which reports colour parameters as opaque).
    GradientStopList stopsAsRead() const
    {
        GradientStopList stops;
        for (int t = 0; t < stopCount(); ++t) {
            const StopParams s = stop(t);
            stops.push_back(GradientStop{static_cast<float>(s.position), s.colour.red / 255.0f, s.colour.green / 255.0f,
                                         s.colour.blue / 255.0f, static_cast<float>(s.opacity / 100.0)});
        }
        return stops;
    }

    // The designer at scale 1.0 over the panel's background, as the control area would look if it
    // were painted at its own size.
    RgbPicture designerAtPanelSize() const
    {
        juce::Image image(juce::Image::RGB, 400, 100, true);
        {
            juce::Graphics g(image);
            g.fillAll(juce::Colour(0x32, 0x32, 0x32));
            GradientDesigner designer(drawingGradient(stopsAsRead()), 400, 100, 1.0f);
            designer.paintEntireComponent(g, false);
        }
        RgbPicture picture = filledPicture(400, 100, 0, 0, 0);
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x) {
                const juce::Colour c = pixels.getPixelColour(x, y);
                uint8_t* p = picture.pixel(x, y);
                p[0] = c.getRed();
                p[1] = c.getGreen();
                p[2] = c.getBlue();
            }
        return picture;
    }
};

TEST_F(RoundTripTest, ScriptedGestureEditsTheStopsAndTheNextDrawShowsThem)
{
    const double added = 188.0 / 378.0;

    // Press on the handle row between the stops, drag, release: a stop in the colour the bar shows
    // there. The drags reach no component, as the press changed the number of stops.
    EXPECT_EQ(panel->click(PanelArea::Control, 200, kHandleRowY, 1, false).grabbed, -1);
    panel->drag(260, kHandleRowY, false);
    panel->drag(260, kHandleRowY, true);
    ASSERT_EQ(stopCount(), 3);
    EXPECT_DOUBLE_EQ(stop(1).position, added);
    EXPECT_NEAR(stop(1).colour.red, 127, 2);
    EXPECT_EQ(stop(1).colour.green, 0);
    EXPECT_NEAR(stop(1).colour.blue, 128, 2);
    EXPECT_DOUBLE_EQ(stop(1).opacity, 100.0);

    // Double-click on the new stop and choose green.
    host->queuePickerAnswer(PF_PixelFloat{1.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(panel->click(PanelArea::Control, stopHandle(added).getCentreX(), kHandleRowY, 2, false).grabbed, 1);
    EXPECT_EQ(stop(1).colour.red, 0);
    EXPECT_EQ(stop(1).colour.green, 255);
    EXPECT_EQ(stop(1).colour.blue, 0);

    // Drag the red stop off the control.
    panel->click(PanelArea::Control, stopHandle(1.0).getCentreX(), kHandleRowY, 1, false);
    EXPECT_EQ(panel->drag(stopHandle(1.0).getCentreX(), 20, false).grabbed, -1);
    panel->drag(stopHandle(1.0).getCentreX(), 20, true);

    ASSERT_EQ(stopCount(), 2);
    EXPECT_DOUBLE_EQ(stop(0).position, 0.0);
    EXPECT_EQ(stop(0).colour.blue, 255);
    EXPECT_DOUBLE_EQ(stop(1).position, added);
    EXPECT_EQ(stop(1).colour.green, 255);

    RgbPicture shown;
    ASSERT_EQ(panel->draw(PanelArea::Control, &shown).outcome.code, PF_Err_NONE);
    const RgbPicture expected = designerAtPanelSize();
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);

    // The blit averages each 2 × 2 block of the double-size drawing. Fills and gradients come out
    // as at the panel size (within a few steps); one-pixel lines (the bar's frame, the handles'
    // outlines) become half-strength blends, which is where the large differences lie. Measured:
    // max 211, mean 1.75, 2.7 % of the channels off by more than 16.
    int maxDiff = 0;
    double sum = 0;
    size_t over16 = 0;
    for (size_t i = 0; i < shown.rgb.size(); ++i) {
        const int d = std::abs(shown.rgb[i] - expected.rgb[i]);
        maxDiff = std::max(maxDiff, d);
        sum += d;
        over16 += d > 16 ? 1 : 0;
    }
    const double mean = sum / static_cast<double>(shown.rgb.size());
    const double shareOver16 = static_cast<double>(over16) / static_cast<double>(shown.rgb.size());
    std::cout << "control area against the designer at scale 1.0: max " << maxDiff << ", mean " << mean
              << ", channels off by more than 16: " << 100.0 * shareOver16 << " %\n";
    EXPECT_LT(mean, 3.0);
    EXPECT_LT(shareOver16, 0.04);

    // The outermost stops' colours come through unchanged at the bar's ends.
    const uint8_t* left = shown.pixel(13, 40);
    EXPECT_EQ(left[0], 0);
    EXPECT_NEAR(left[2], 255, 2);
    const uint8_t* right = shown.pixel(370, 40);
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[1], 255);
    EXPECT_EQ(right[2], 0);
}

} // namespace
} // namespace vorlane::sim::test
