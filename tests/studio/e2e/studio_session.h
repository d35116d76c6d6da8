// The fixture of the studio's end-to-end tests: a folder and a display of the test's own, the studio
// started on them, and the hand's actions on its windows (xdotool's pointer and keys) with the files
// and screenshots they leave. Everything started is ended when the test ends.
#pragma once

#include "read_file.h"
#include "temp_folder.h"
#include "x_session.h"

#include "media/png_file.h"
#include "model/apply_effect.h"
#include "params/parameter_indices.h"
#include "project_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::studio::test {

using param::kFrequency;
using param::kSeed;
constexpr int kFirstStopColour = param::stopColour(0);
constexpr int kFirstStopPosition = param::stopPosition(0);

using vorlane::test::readFile;

class StudioWindowTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A saved project with the effect's defaults, or with a faster drift; at the test's project
    // path unless another is given. Its seed is always the same, so that every run sees the same
    // drift: applied, the effect draws a seed of its own, which now and then gives two neighbouring
    // frames one colour.
    void writeProject(double frequency = 0.5, const std::string& path = {});

    // Starts the display (of that many pixels to a point) and the studio on the test's project, and
    // waits for its window.
    void launch(int scale = 1);
    // Starts a studio (on the session's display, started first when there is none) with these
    // arguments after the program's, and waits for a window with this name.
    void launchWith(const std::vector<std::string>& arguments, const std::string& title, int scale = 1);

    // Gives the window the keyboard, as a click on it does, once the window manager has.
    void focus(const std::string& w);
    // Waits (up to 10 s) until the window has kept its place and size for 150 ms: the window
    // manager and the studio settle a new window's place as it opens, and a pointer aimed at it
    // before then may land where it no longer is.
    void waitUntilStill(const std::string& w);
    void xdotool(std::vector<std::string> args);
    // Moves the pointer to a point of the window.
    void moveTo(const std::string& w, int x, int y);
    // Presses at from, moves there in steps and releases: one gesture, as a hand makes it.
    void drag(int fromX, int toX, int y);
    // The hand that has let go of a button or a key moves on a little. JUCE's X event loop may read
    // an input event into Xlib's queue while it waits for a reply and then sleep until the next
    // event arrives: a release or a key stays unhandled until the pointer moves, as it soon does
    // under a person's hand.
    void settle();
    // Keys pressed in the studio's main window.
    void key(const std::string& keys);
    // Once the studio's title shows an unsaved change, Ctrl+S, then the file as the studio wrote it.
    void saveAndWait();
    // The saved project, opened as the host opens it.
    PF_ParamDef saved(int index);
    PF_ParamDef savedIn(const std::string& path, int index);
    sim::RgbPicture windowPicture(const std::string& name);
    // The colour in the middle of the viewer's image.
    std::array<uint8_t, 3> viewerColour(const std::string& name);
    // The colour of the middle of the built-in layer (opaque there) at each of the first frames of
    // the test's project at 30 frames a second, as the host renders it.
    std::vector<std::array<uint8_t, 3>> layerColours(int frames);

    // The id of the window whose name matches the pattern once it shows (empty when none did).
    std::string waitForWindow(const std::string& pattern, std::chrono::milliseconds timeout = 20s);
    bool waitUntilGone(const std::string& pattern, std::chrono::milliseconds timeout = 20s);
    // Answers the window whose name matches the pattern with a key (Return, Escape) once it shows,
    // and waits until it has gone. False when it never showed or never went.
    bool answer(const std::string& pattern, const std::string& key);
    // The studio's main window's name now.
    std::string title();
    // In the file dialog of this name: the path typed into its name box, then Return.
    void typePathInto(const std::string& dialog, const std::string& path);
    // What the studio wrote to its standard output and error so far.
    std::string studioLog();
    // Waits for the studio to end by itself: its exit status, or nothing when it did not end.
    std::optional<int> studioEnded(std::chrono::milliseconds timeout = 20s);

    vorlane::test::TempFolder temporary{"vorlane_studio_e2e"};
    const std::filesystem::path& folder = temporary.path();
    std::string shots;
    std::string project;
    std::unique_ptr<XSession> session;
    ChildProcess* studio = nullptr;
    std::string window;
    int studiosStarted = 0;
};

} // namespace vorlane::studio::test
