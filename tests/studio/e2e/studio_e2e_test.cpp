// The studio's window driven as a user drives it: real pointer and key events from xdotool on a
// virtual display, screenshots with ImageMagick, and the saved project read back through the host.
#include "studio_session.h"

#include "build_paths.h"
#include "media/frame_names.h"
#include "model/layer.h"
#include "panel/control_panel.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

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

TEST_F(StudioWindowTest, OnADisplayOfScaleTwoThePanelIsDrawnAtItsPixels)
{
    constexpr int kScale = 2;
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch(kScale));

    // The control area in the window is the effect's own drawing at the display's pixels, exactly
    // as the host draws it at that scale, not a drawing at one pixel to a point enlarged.
    sim::RgbPicture expected;
    {
        sim::Host host(vorlane::test::kModulePath);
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
}

// One way of closing the colour picker, as a person closes it.
struct PickerClosing {
    const char* name;
    std::function<void(StudioWindowTest&, const std::string& picker)> close;
    bool picksGreen;  // the stop's colour is then green
    bool quitsWithIt; // the studio ends with it
};

class ClosingThePicker : public StudioWindowTest, public ::testing::WithParamInterface<PickerClosing> {
protected:
    // Double-clicks the first stop and waits for the picker.
    std::string openPicker()
    {
        focus(window);
        moveTo(window, kBarLeft, kHandleRow);
        xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
        return waitForWindow("^Pick Color$");
    }
};

TEST_P(ClosingThePicker, EndsItsWaitAndTheStudioQuitsNormallyAfterwards)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    const std::string before = readFile(project);
    const std::string picker = openPicker();
    ASSERT_FALSE(picker.empty()) << "no colour picker";
    focus(picker);
    session->screenshot(picker, shots + "_picker.png");
    GetParam().close(*this, picker);
    if (GetParam().quitsWithIt) {
        EXPECT_EQ(studioEnded(), std::optional<int>(0)) << studioLog();
        EXPECT_EQ(readFile(project), before);
        return;
    }
    ASSERT_TRUE(waitUntilGone("^Pick Color$")) << "the picker did not close";
    if (GetParam().picksGreen) {
        ASSERT_NO_FATAL_FAILURE(saveAndWait());
        const PF_Pixel colour = saved(kFirstStopColour).u.cd.value;
        EXPECT_EQ((std::array<int, 3>{colour.red, colour.green, colour.blue}), (std::array<int, 3>{0, 255, 0}));
    }
    key("ctrl+q");
    EXPECT_EQ(studioEnded(), std::optional<int>(0)) << studioLog();
    if (!GetParam().picksGreen)
        EXPECT_EQ(readFile(project), before) << "a cancelled picker changed the stop";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingThePicker,
                         ::testing::Values(PickerClosing{"Escape",
                                                         [](StudioWindowTest& t, const std::string&) {
                                                             t.xdotool({"key", "Escape"});
                                                         },
                                                         false, false},
                                           PickerClosing{"TheWindowManagersKeys",
                                                         [](StudioWindowTest& t, const std::string&) {
                                                             t.xdotool({"key", "alt+F4"});
                                                         },
                                                         false, false},
                                           PickerClosing{"TheWindowManagersClose",
                                                         [](StudioWindowTest& t, const std::string& picker) {
                                                             t.session->closeWindow(picker);
                                                         },
                                                         false, false},
                                           PickerClosing{"AColourTypedThenReturn",
                                                         [](StudioWindowTest& t, const std::string&) {
                                                             // The hex box has the keyboard when the picker opens.
                                                             t.xdotool({"key", "ctrl+a"});
                                                             t.xdotool({"type", "--delay", "20", "#00FF00"});
                                                             t.xdotool({"key", "Return"});
                                                         },
                                                         true, false},
                                           PickerClosing{"QuitWhileItIsOpen",
                                                         [](StudioWindowTest& t, const std::string&) {
                                                             t.xdotool({"key", "ctrl+q"});
                                                         },
                                                         false, true}),
                         [](const ::testing::TestParamInfo<PickerClosing>& way) {
                             return std::string(way.param.name);
                         });

TEST_F(StudioWindowTest, PlayingChangesTheViewersColour)
{
    writeProject(4.0);
    ASSERT_NO_FATAL_FAILURE(launch());
    const auto before = viewerColour("before_play");
    key("space");
    auto after = before;
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         after == before && std::chrono::steady_clock::now() < deadline;)
        after = viewerColour("after_play");
    key("space");
    EXPECT_NE(before, after);
}

// K held down while L or J is pressed steps a frame, as in editors; the studio reads K's state from
// the display's own key events, so only real keys show it.
TEST_F(StudioWindowTest, LAndJWithKHeldStepAFrameWithoutPlaying)
{
    writeProject(4.0); // a drift fast enough for each frame to have its own colour
    const std::vector<std::array<uint8_t, 3>> colours = layerColours(5);
    ASSERT_NE(colours[2], colours[3]);
    ASSERT_NE(colours[3], colours[4]);

    ASSERT_NO_FATAL_FAILURE(launch());
    const auto shows = [this, &colours](int frame) {
        std::array<uint8_t, 3> shown{};
        for (const auto deadline = std::chrono::steady_clock::now() + 10s;
             shown != colours[frame] && std::chrono::steady_clock::now() < deadline;)
            shown = viewerColour("frame_" + std::to_string(frame));
        return shown == colours[frame];
    };
    ASSERT_TRUE(shows(0));
    focus(window);
    xdotool({"keydown", "k", "key", "l", "l", "l", "keyup", "k"});
    settle();
    EXPECT_TRUE(shows(3)) << "K held and L three times: three frames on";
    xdotool({"keydown", "k", "key", "j", "keyup", "k"});
    settle();
    EXPECT_TRUE(shows(2)) << "K held and J: a frame back";
    // Stopped there: the next frame is the one after it.
    key("period");
    EXPECT_TRUE(shows(3)) << "period: a frame on";
}

// Space held for a drag in the viewer pans it, and playback is as it was before the drag: the
// press that played is taken back, and the frame shown is the one before it.
TEST_F(StudioWindowTest, SpaceHeldForADragPansTheViewerAndLeavesPlaybackAsItWas)
{
    writeProject(4.0); // a drift fast enough for each frame to have its own colour
    const std::array<uint8_t, 3> frameOne = layerColours(2).at(1);

    ASSERT_NO_FATAL_FAILURE(launch());
    const sim::RgbPicture before = windowPicture("before_pan");
    // A row through the viewer's middle, where the layer's left edge lies.
    const int row = 24 + (before.height - 24 - 122) / 2;
    const auto viewerRow = [row](const sim::RgbPicture& picture) {
        return std::vector<uint8_t>(picture.pixel(456, row), picture.pixel(picture.width - 1, row));
    };
    const int middle = 456 + (before.width - 456) / 2;
    focus(window);
    xdotool({"keydown", "space"});
    drag(middle, middle + 60, row);
    xdotool({"keyup", "space"});
    settle();
    std::vector<uint8_t> panned = viewerRow(before);
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         panned == viewerRow(before) && std::chrono::steady_clock::now() < deadline;)
        panned = viewerRow(windowPicture("after_pan"));
    EXPECT_NE(panned, viewerRow(before)) << "the viewer did not pan";
    // Stopped on the first frame: a frame on is the second.
    key("period");
    std::array<uint8_t, 3> shown{};
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         shown != frameOne && std::chrono::steady_clock::now() < deadline;)
        shown = viewerColour("after_pan_a_frame_on");
    EXPECT_EQ(shown, frameOne) << "Space's press played, or moved the time";
}

// A file dialog opened by its keys and closed by a path typed into it with Return, without moving
// the pointer, which would make the window draw itself again anyway.
struct DialogClosing {
    const char* name;
    const char* keys;  // in the main window
    const char* title; // of the dialog
    const char* typed; // into it: a file in the test's folder
};

class ADialogClosed : public StudioWindowTest, public ::testing::WithParamInterface<DialogClosing> {};

TEST_P(ADialogClosed, LeavesNothingOfItselfOnTheScreen)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    xdotool({"mousemove", "--sync", "0", "0"}); // outside the studio's window, where it stays
    const sim::RgbPicture before = windowPicture("before_dialog");
    key(GetParam().keys);
    const std::string dialog = waitForWindow(GetParam().title);
    ASSERT_FALSE(dialog.empty()) << "no dialog " << GetParam().title;
    ASSERT_NO_FATAL_FAILURE(typePathInto(GetParam().title, (folder / GetParam().typed).string()));
    ASSERT_TRUE(waitUntilGone(GetParam().title));
    // The window is drawn again at once (before, the dialog's picture stayed for 20 s or more).
    bool redrawn = false;
    for (const auto deadline = std::chrono::steady_clock::now() + 3s;
         !redrawn && std::chrono::steady_clock::now() < deadline;) {
        const sim::RgbPicture now = windowPicture("after_dialog");
        // The area drawn again may differ from the whole window's drawing by a level or two where
        // the viewer's image is resampled at its edge; the dialog's picture differs far more.
        redrawn = now.width == before.width && now.height == before.height &&
                  std::equal(now.rgb.begin(), now.rgb.end(), before.rgb.begin(),
                             [](uint8_t a, uint8_t b) { return std::abs(a - b) <= 8; });
    }
    EXPECT_TRUE(redrawn) << "the window still shows the dialog; see " << shots << "_after_dialog.png";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ADialogClosed,
                         ::testing::Values(DialogClosing{"SaveAs", "ctrl+shift+s", "Save the project as", "saved.json"},
                                           DialogClosing{"Open", "ctrl+o", "Open a project", "project.json"}),
                         [](const ::testing::TestParamInfo<DialogClosing>& c) { return std::string(c.param.name); });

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

// How soon a Cancel ends an export: half a second, or several times that in a build instrumented by a
// sanitizer, which runs several times slower.
constexpr auto kCancelWithin = VORLANE_INSTRUMENTED ? 2500ms : 500ms;

TEST_F(StudioWindowTest, CancellingAFullHdFramesExportOnABusyMachineStopsAtOnceAndLeavesNoFrame)
{
    writeProject();
    const std::string layer = (folder / "full-hd.png").string();
    sim::writeLayerPng(layer, sim::makeDefaultLayer(1920, 1080));
    ASSERT_NO_FATAL_FAILURE(launchWith({project, "--layer", layer}, "Vorlane Studio - project.json"));
    const std::filesystem::path frames = folder / "frames";
    key("ctrl+shift+e");
    ASSERT_NO_FATAL_FAILURE(typePathInto("Export the frames", frames.string()));
    const std::string progress = waitForWindow("^Exporting frames$");
    ASSERT_FALSE(progress.empty()) << studioLog();
    focus(progress);

    // Both cores busy with other work, as on a shared machine.
    ChildProcess& load1 = session->start({"sh", "-c", "while :; do :; done"}, "load-1.log");
    ChildProcess& load2 = session->start({"sh", "-c", "while :; do :; done"}, "load-2.log");
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         sim::framesIn(frames.string()) < 3 && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(10ms);
    ASSERT_GE(sim::framesIn(frames.string()), 3) << "the export wrote no frames";

    xdotool({"key", "Escape"}); // the progress window's Cancel
    const auto cancelled = std::chrono::steady_clock::now();
    while (sim::framesIn(frames.string()) > 0 && std::chrono::steady_clock::now() < cancelled + 10s)
        std::this_thread::sleep_for(5ms);
    const auto framesGone = std::chrono::steady_clock::now();
    const std::string stopped = waitForWindow("^Export stopped$");
    const auto windowGone = std::chrono::steady_clock::now();
    load1.stop();
    load2.stop();

    EXPECT_EQ(sim::framesIn(frames.string()), 0) << "frames the export wrote were left";
    EXPECT_LE(framesGone - cancelled, 500ms)
        << "the frames went " << std::chrono::duration_cast<std::chrono::milliseconds>(framesGone - cancelled).count()
        << " ms after Cancel";
    EXPECT_FALSE(stopped.empty()) << "no word of the export stopping";
    EXPECT_TRUE(session->windowGone("^Exporting frames$"));
    std::cerr << "after Cancel: frames removed in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(framesGone - cancelled).count()
              << " ms, \"Export stopped\" shown in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(windowGone - cancelled).count() << " ms\n";
    session->screenshot("root", shots + "_export_stopped.png");
}

// The first window on a desktop of its own, with the frame the window manager puts around it, lies
// inside the desktop's work area and in its middle: on a large screen at the size the studio
// prefers, on a small one (or one of two pixels to a point, with half as many points) as large as
// the work area lets it be.
struct Desktop {
    int width; // in points; the screen has scale times as many pixels
    int height;
    int scale;
};

void PrintTo(const Desktop& desktop, std::ostream* out)
{
    *out << desktop.width << " x " << desktop.height << " points at " << desktop.scale << " pixels to a point";
}

class FirstWindow : public StudioWindowTest, public ::testing::WithParamInterface<Desktop> {};

TEST_P(FirstWindow, FitsTheWorkAreaWithItsFrameAndIsCentredInIt)
{
    const Desktop desktop = GetParam();
    writeProject();
    session = std::make_unique<XSession>(folder.string(), desktop.scale, desktop.width, desktop.height);
    ASSERT_NO_FATAL_FAILURE(launch(desktop.scale));
    const ScreenRect area = session->workArea();
    // The window is placed again once the window manager has framed it: its place settles.
    ScreenRect framed;
    const auto fits = [&] {
        framed = session->framedWindow(window);
        return framed.x >= area.x && framed.y >= area.y && framed.x + framed.width <= area.x + area.width &&
               framed.y + framed.height <= area.y + area.height;
    };
    // Half a point either way of the middle, as the frame's pixels fall.
    const auto centred = [&] {
        return std::abs(2 * framed.x + framed.width - (2 * area.x + area.width)) <= 2 * desktop.scale &&
               std::abs(2 * framed.y + framed.height - (2 * area.y + area.height)) <= 2 * desktop.scale;
    };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(fits() && centred()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    const std::string where = std::to_string(framed.width) + " x " + std::to_string(framed.height) + " at " +
                              std::to_string(framed.x) + ", " + std::to_string(framed.y) + " in " +
                              std::to_string(area.width) + " x " + std::to_string(area.height);
    EXPECT_TRUE(fits()) << where;
    EXPECT_TRUE(centred()) << where;
    // Inside its frame, as large as the studio likes it (1360 x 800 points) or as the work area lets
    // it be, to a point.
    const ScreenRect inside = session->windowArea(window);
    const int frameWidth = framed.width - inside.width;
    const int frameHeight = framed.height - inside.height;
    EXPECT_NEAR(inside.width, std::min(1360 * desktop.scale, area.width - frameWidth), desktop.scale) << where;
    EXPECT_NEAR(inside.height, std::min(800 * desktop.scale, area.height - frameHeight), desktop.scale) << where;
    windowPicture("placed");
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstWindow,
                         ::testing::Values(Desktop{1600, 1000, 1}, Desktop{1600, 1000, 2}, Desktop{1024, 600, 1},
                                           Desktop{800, 500, 2}),
                         [](const ::testing::TestParamInfo<Desktop>& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height) +
                                    "_scale" + std::to_string(param.param.scale);
                         });

TEST_F(StudioWindowTest, IdleTheStudioUsesNoProcessor)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    windowPicture("idle"); // the window has been drawn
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
