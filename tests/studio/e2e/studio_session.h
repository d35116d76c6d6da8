// The fixture of the studio's end-to-end tests: a folder and a display of the test's own, the studio
// started on them, and the hand's actions on its windows (xdotool's pointer and keys) with the files
// and screenshots they leave. Everything started is ended when the test ends.
#pragma once

#include "x_session.h"

#include "application.h"
#include "png_file.h"
#include "project_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vorlane::studio::test {

constexpr int kFrequency = 1;
constexpr int kFirstStopColour = 9;
constexpr int kFirstStopPosition = 11;

std::string readFile(const std::string& path);

class StudioWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A saved project with the effect's defaults, or with a faster drift; at the test's project
    // path unless another is given.
    void writeProject(double frequency = 0.5, const std::string& path = {});

    // Starts the display (of that many pixels to a point) and the studio on the test's project, and
    // waits for its window.
    void launch(int scale = 1);
    // Starts a studio (on the session's display, started first when there is none) with these
    // arguments after the program's, and waits for a window with this name.
    void launchWith(const std::vector<std::string>& arguments, const std::string& title, int scale = 1);

    void focus(const std::string& w);
    void xdotool(std::vector<std::string> args);
    void moveTo(const std::string& w, int x, int y);
    // Presses at from, moves there in steps and releases: one gesture, as a hand makes it.
    void drag(int fromX, int toX, int y);
    void key(const std::string& keys);
    // Ctrl+S, then the file as the studio wrote it.
    void saveAndWait();
    // The saved project, opened as the host opens it.
    PF_ParamDef saved(int index);
    PF_ParamDef savedIn(const std::string& path, int index);
    sim::RgbPicture windowPicture(const std::string& name);
    // The colour in the middle of the viewer's image.
    std::array<uint8_t, 3> viewerColour(const std::string& name);

    // The id of the window whose name matches the pattern once it shows (empty when none did).
    std::string waitForWindow(const std::string& pattern, std::chrono::milliseconds timeout = 10s);
    bool waitUntilGone(const std::string& pattern, std::chrono::milliseconds timeout = 10s);
    // Answers the window whose name matches the pattern with a key (Return, Escape) and waits until
    // it has gone; the key is pressed again while it stays, as a slow build may take a key before
    // the window has the keyboard. False when it never went.
    bool answer(const std::string& pattern, const std::string& key);
    // The studio's main window's name now.
    std::string title();
    // Clicks the File menu's item at this height under the menu bar (or, given submenuX, the first
    // item of the submenu it opens); the menu is asked again, up to a few times, until a window
    // named expected shows (a click the moment the pointer has jumped into the window may be lost).
    void chooseFromFileMenu(int itemY, const std::string& expected, int submenuX = 0);
    // In the file dialog of this name: the path typed into its name box, then Return.
    void typePathInto(const std::string& dialog, const std::string& path);
    // Clicks at a point of the window whose name matches the pattern.
    void clickIn(const std::string& pattern, int x, int y);
    // What the studio wrote to its standard output and error so far.
    std::string studioLog();
    // Waits for the studio to end by itself; true when it did.
    bool studioEnded(std::chrono::milliseconds timeout = 10s);

    std::filesystem::path folder;
    std::string shots;
    std::string project;
    std::unique_ptr<XSession> session;
    ChildProcess* studio = nullptr;
    std::string window;
    int studiosStarted = 0;
};

} // namespace vorlane::studio::test
