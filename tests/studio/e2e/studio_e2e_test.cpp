// The studio's window driven as a user drives it: real pointer and key events from xdotool on a
// virtual display, screenshots with ImageMagick, and the saved project read back through the host.
#include "studio_session.h"

#include "control_panel.h"

#include <sstream>
#include <thread>

#include <unistd.h>

namespace vorlane::studio::test {
namespace {

// Where the effect's control area lies in the window: under the 24-pixel menu bar, the panel sits 8
// pixels in from the content's corner, and the control area 20 pixels in and 140 down in the panel.
constexpr int kControlLeft = 8 + 20;
constexpr int kControlTop = 24 + 8 + 140;
// The gradient bar spans 378 pixels from position 0 to 1, starting 12 pixels into the control area;
// the stop handles lie in the row under it.
constexpr int kBarLeft = kControlLeft + 12;
constexpr double kBarPixels = 378.0;
constexpr int kHandleRow = kControlTop + 90;

// The processor time a process has used so far, in clock ticks (user and system).
long processorTicks(pid_t pid)
{
    std::istringstream stat(readFile("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    long ticks = 0;
    // The name (field 2) is in parentheses and has no spaces here; user and system time are
    // fields 14 and 15.
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i >= 14)
            ticks += std::stol(field);
    return ticks;
}

TEST_F(StudioWindowTest, DraggingTheFirstStopAndSavingMovesItInTheFile)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_EQ(saved(kFirstStopPosition).u.fs_d.value, 0.0);
    drag(kBarLeft, kBarLeft + 167, kHandleRow);
    saveAndWait();
    EXPECT_NEAR(saved(kFirstStopPosition).u.fs_d.value, 167 / kBarPixels, 1.5 / kBarPixels);
    windowPicture("dragged");
}

TEST_F(StudioWindowTest, OnADisplayOfScaleTwoThePanelIsDrawnAtItsPixelsAndFollowsThePointer)
{
    constexpr int kScale = 2;
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch(kScale));

    // The control area in the window is the effect's own drawing at the display's pixels, exactly
    // as the host draws it at that scale, not a drawing at one pixel to a point enlarged.
    sim::RgbPicture expected;
    {
        sim::Host host(VORLANE_MODULE_PATH);
        sim::ControlPanel panel(sim::openProject(host, project));
        panel.setDisplayScale(kScale);
        ASSERT_EQ(panel.draw(sim::PanelArea::Control, &expected).outcome.code, PF_Err_NONE);
    }
    ASSERT_EQ(expected.width, 400 * kScale);
    const auto differingFromExpected = [&] {
        const sim::RgbPicture shown = windowPicture("scale_two");
        if (shown.width < (kControlLeft + 400) * kScale || shown.height < (kControlTop + 100) * kScale)
            return expected.width * expected.height * 3; // the window is not at its size yet
        int differing = 0;
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                for (int c = 0; c < 3; ++c)
                    differing +=
                        expected.pixel(x, y)[c] != shown.pixel(kControlLeft * kScale + x, kControlTop * kScale + y)[c];
        return differing;
    };
    // The window's first paint may still be on its way.
    int differing = differingFromExpected();
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         differing != 0 && std::chrono::steady_clock::now() < deadline; differing = differingFromExpected())
        std::this_thread::sleep_for(200ms);
    EXPECT_EQ(differing, 0) << "channel values differing from the host's drawing at scale " << kScale;

    // Points in the window are twice the pixels: 334 pixels of drag are 167 points along the bar.
    drag(kBarLeft * kScale, (kBarLeft + 167) * kScale, kHandleRow * kScale);
    saveAndWait();
    EXPECT_NEAR(saved(kFirstStopPosition).u.fs_d.value, 167 / kBarPixels, 1.5 / kBarPixels);
}

TEST_F(StudioWindowTest, APickedColourIsTheStopsColourInTheFile)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    moveTo(window, kBarLeft, kHandleRow);
    xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    const std::string picker = session->waitForWindow("^Pick Color$", 10s);
    ASSERT_FALSE(picker.empty()) << "no colour picker";
    focus(picker);
    session->screenshot("root", shots + "_picker_open.png");
    session->screenshot(picker, shots + "_picker.png");
    // The colour's hexadecimal text at the top of the selector, typed as ARGB; then OK.
    moveTo(picker, 180, 25);
    xdotool({"click", "1"});
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "--delay", "30", "FF00FF00"});
    xdotool({"key", "Return"});
    // OK, clicked after the hand rests; again while the picker stays, as a click the moment the
    // pointer arrives can be lost on a busy machine.
    for (int attempt = 0; attempt < 3 && !session->windowGone("^Pick Color$"); ++attempt) {
        moveTo(picker, 209, 398);
        std::this_thread::sleep_for(300ms);
        xdotool({"click", "1"});
        waitUntilGone("^Pick Color$", 5s);
    }
    ASSERT_TRUE(session->windowGone("^Pick Color$")) << "the picker did not close";

    saveAndWait();
    const PF_Pixel colour = saved(kFirstStopColour).u.cd.value;
    EXPECT_EQ(colour.red, 0);
    EXPECT_EQ(colour.green, 255);
    EXPECT_EQ(colour.blue, 0);
}

TEST_F(StudioWindowTest, PlayingForASecondChangesTheViewersColour)
{
    writeProject(4.0);
    ASSERT_NO_FATAL_FAILURE(launch());
    const auto before = viewerColour("before_play");
    key("space");
    std::this_thread::sleep_for(1s);
    key("space");
    std::this_thread::sleep_for(200ms);
    const auto after = viewerColour("after_play");
    EXPECT_NE(before, after);
}

TEST_F(StudioWindowTest, UndoingTheLastGestureLeavesTheFirstInTheFile)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    drag(kBarLeft, kBarLeft + 100, kHandleRow);
    drag(kBarLeft + 100, kBarLeft + 200, kHandleRow);
    key("ctrl+z");
    saveAndWait();
    EXPECT_NEAR(saved(kFirstStopPosition).u.fs_d.value, 100 / kBarPixels, 1.5 / kBarPixels);
}

TEST_F(StudioWindowTest, IdleTheStudioUsesNoProcessor)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    std::this_thread::sleep_for(1s); // the window's first paints
    const long before = processorTicks(studio->id());
    std::this_thread::sleep_for(3s);
    const long used = processorTicks(studio->id()) - before;
    // JUCE's window wakes at the display's rate to hand out repaints and finds none: about 2 % of
    // a core. Repainting the viewer in a loop, or a timer left running, costs many times that.
    const long limit = 3 * ::sysconf(_SC_CLK_TCK) / 10; // 10 % of a core over the 3 s
    EXPECT_LE(used, limit) << used << " ticks of " << ::sysconf(_SC_CLK_TCK) << " a second in 3 s";
}

} // namespace
} // namespace vorlane::studio::test
