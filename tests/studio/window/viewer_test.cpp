// The viewer's zoom, pan and resolution, through the View commands and keys, the wheel and the
// middle button.
#include "studio_window_fixture.h"

#include "studio_commands.h"

namespace vorlane::studio::test {
namespace {

// Builds a mouse event from the main mouse source at the given point, with the component both the
// event's and the originating component. The press position is the same point, the time is now,
// the click count is one, and pressure, orientation, rotation and tilt are neutral.
juce::MouseEvent pointerAt(juce::Component& on, juce::Point<float> at, juce::ModifierKeys mods = {})
{
    const juce::Time now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &on, &on, now, at, now, 1,
                            false);
}

// A wheel turn that is neither reversed, smooth nor inertial, so the viewer sees the deltas
// exactly as given.
juce::MouseWheelDetails wheel(float deltaX, float deltaY)
{
    juce::MouseWheelDetails details;
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    return details;
}

class Viewer : public StudioWindowInProcess {
protected:
    ViewerView& viewer() { return window->content().viewer(); }
    juce::Point<float> middle() { return viewer().getLocalBounds().getCentre().toFloat(); }
    // Asks the window, as command target, for the command's info and reads its isTicked flag,
    // which is whether the View menu shows the item checked.
    bool ticked(juce::CommandID command)
    {
        juce::ApplicationCommandInfo info(command);
        window->getCommandInfo(command, info);
        return (info.flags & juce::ApplicationCommandInfo::isTicked) != 0;
    }
};

TEST_F(Viewer, ZoomCommandsAndKeysStepTheZoomAndFitPutsTheLayerBack)
{
    // A window of a known size, whatever size a busy window manager gave it at first.
    window->setSize(1360, 800);
    // Waits until the resize has reached the viewer's layout. The upper bound keeps the viewer
    // narrower than 1280, so fitting must zoom out.
    ASSERT_TRUE(runUntil([this] { return viewer().getWidth() > 0 && viewer().getWidth() < 1280; }));
    // Kept so the last step, fit, can be checked against the same fitted zoom.
    const double fit = viewer().shownZoom();
    ASSERT_LT(fit, 1.0); // the built-in layer is larger than the viewer
    EXPECT_TRUE(ticked(kZoomToFit));
    const struct {
        const char* step;
        std::function<bool()> act;
        // zoom() reports 0 while fitting, and shownZoom() then gives the fitted factor.
        double zoom; // 0: fitting
    } steps[] = {
        {"100 % by its key", [] { return press(juce::KeyPress('/')); }, 1.0},
        {"in", [this] { return invoke(kZoomIn); }, 1.5},
        {"in by its key", [] { return press(juce::KeyPress('=')); }, 2.0},
        {"out by its key", [] { return press(juce::KeyPress('-')); }, 1.5},
        {"50 %", [this] { return invoke(kZoom50); }, 0.5},
        {"out", [this] { return invoke(kZoomOut); }, 1.0 / 3},
        {"fit", [this] { return invoke(kZoomToFit); }, 0.0},
    };
    // Each step starts from the one before, so the order matters. Zooming in goes 1 → 1.5 → 2, out
    // goes 2 → 1.5, and out from 0.5 gives 1/3.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // The key or command must report itself handled before its zoom is checked.
        ASSERT_TRUE(step.act());
        EXPECT_DOUBLE_EQ(viewer().zoom(), step.zoom);
        EXPECT_DOUBLE_EQ(viewer().shownZoom(), step.zoom > 0.0 ? step.zoom : fit);
    }
    // Fitting also puts the pan back at the origin.
    EXPECT_EQ(viewer().pan(), juce::Point<float>());
    EXPECT_TRUE(ticked(kZoomToFit));
    EXPECT_TRUE(viewer().zoomText().startsWith("Fit (")) << viewer().zoomText();
}

// Ctrl+wheel zooms with the layer point under the pointer held there; the wheel scrolls, Shift
// sideways; a drag with the middle button moves the layer with the pointer.
TEST_F(Viewer, WheelAndMiddleButtonZoomAndPanAboutThePointer)
{
    // A point off the centre, so the check below would catch a zoom anchored at the centre instead
    // of at the pointer.
    const juce::Point<float> pointer = middle() + juce::Point<float>(90.0f, -40.0f);
    const juce::Point<float> underPointer = viewer().layerPointAt(pointer);
    const double before = viewer().shownZoom();
    // The command modifier is Ctrl, or Cmd on macOS, and 0.2 is an upward turn.
    viewer().mouseWheelMove(pointerAt(viewer(), pointer, juce::ModifierKeys::commandModifier), wheel(0.0f, 0.2f));
    EXPECT_GT(viewer().shownZoom(), before * 1.2);
    // The layer point found before the zoom must still lie under the pointer, to within 0.01.
    EXPECT_NEAR(viewer().layerPointAt(pointer).x, underPointer.x, 0.01);
    EXPECT_NEAR(viewer().layerPointAt(pointer).y, underPointer.y, 0.01);
    // Outside fitting, the text is the shown zoom rounded to a whole percent: a shown zoom of
    // 1.234 reads "123 %".
    EXPECT_EQ(viewer().zoomText(), juce::String(juce::roundToInt(viewer().shownZoom() * 100)) + " %");

    const struct {
        const char* how;
        juce::ModifierKeys mods;
        juce::MouseWheelDetails turn;
        juce::Point<float> moved;
    } scrolls[] = {
        {"down", {}, wheel(0.0f, -0.2f), {0.0f, -40.0f}},
        {"sideways with Shift", juce::ModifierKeys::shiftModifier, wheel(0.0f, -0.2f), {-40.0f, 0.0f}},
        {"sideways on a trackpad", {}, wheel(0.1f, 0.0f), {20.0f, 0.0f}},
    };
    for (const auto& scroll : scrolls) {
        SCOPED_TRACE(scroll.how);
        // Each scroll is measured from the pan before it, so the cases don't depend on each other.
        const juce::Point<float> from = viewer().pan();
        // Together these cases show 200 viewer pixels of pan per unit of wheel delta. A delta of
        // -0.2 moves y by -40, Shift turns that same delta into x, and a deltaX of 0.1 moves x by
        // +20.
        viewer().mouseWheelMove(pointerAt(viewer(), pointer, scroll.mods), scroll.turn);
        EXPECT_NEAR(viewer().pan().x - from.x, scroll.moved.x, 0.01);
        EXPECT_NEAR(viewer().pan().y - from.y, scroll.moved.y, 0.01);
    }

    const juce::Point<float> from = viewer().pan();
    const juce::ModifierKeys middleButton = juce::ModifierKeys::middleButtonModifier;
    viewer().mouseDown(pointerAt(viewer(), pointer, middleButton));
    // The pan follows the drag one to one: the (-30, 12) pointer move becomes the same pan change,
    // at whatever zoom the wheel left.
    viewer().mouseDrag(pointerAt(viewer(), pointer + juce::Point<float>(-30.0f, 12.0f), middleButton));
    viewer().mouseUp(pointerAt(viewer(), pointer + juce::Point<float>(-30.0f, 12.0f)));
    EXPECT_EQ(viewer().pan(), from + juce::Point<float>(-30.0f, 12.0f));
    // A left-button drag does not pan.
    viewer().mouseDown(pointerAt(viewer(), pointer, juce::ModifierKeys::leftButtonModifier));
    viewer().mouseDrag(
        pointerAt(viewer(), pointer + juce::Point<float>(50.0f, 0.0f), juce::ModifierKeys::leftButtonModifier));
    // The pan still holds only the middle-button drag's move.
    EXPECT_EQ(viewer().pan(), from + juce::Point<float>(-30.0f, 12.0f));
}

// Below full resolution the effect renders the layer reduced; Auto renders as many pixels as the
// viewer shows, and more when the zoom grows.
TEST_F(Viewer, ResolutionCommandsRenderThatShareOfTheLayersPixels)
{
    // Odd sizes, so each reduced frame shows its rounding. It is upward, as the next cases show:
    // 1203 / 2 = 601.5 gives 602, and 601 / 4 = 150.25 gives 151.
    openStudioOn({}, sim::makeDefaultLayer(1203, 601));
    const struct {
        juce::CommandID command;
        int width;
        int height;
    } cases[] = {{kResolutionHalf, 602, 301},
                 {kResolutionThird, 401, 201},
                 {kResolutionQuarter, 301, 151},
                 {kResolutionFull, 1203, 601}};
    for (const auto& c : cases) {
        ASSERT_TRUE(invoke(c.command));
        EXPECT_TRUE(ticked(c.command));
        // Each command must leave a rendered frame to measure.
        ASSERT_NE(viewer().frame(), nullptr);
        EXPECT_EQ(viewer().frame()->width(), c.width);
        EXPECT_EQ(viewer().frame()->height(), c.height);
    }
    ASSERT_TRUE(invoke(kResolutionAuto));
    const int divisor = viewer().autoDivisor();
    // The integer part of 1 / shownZoom, clamped to 1..4. A shown zoom of 0.4 gives 2.5, so 2, and
    // a zoom of 0.2 gives 5, so 4.
    EXPECT_EQ(divisor, std::clamp(static_cast<int>(1.0 / viewer().shownZoom()), 1, 4));
    // The same upward rounding as the fixed resolutions: a divisor of 2 gives (1203 + 1) / 2 =
    // 602.
    EXPECT_EQ(viewer().frame()->width(), (1203 + divisor - 1) / divisor);
    ASSERT_TRUE(invoke(kZoom100));
    EXPECT_EQ(viewer().frame()->width(), 1203); // at 100 % every pixel shows
}

} // namespace
} // namespace vorlane::studio::test
