// The fixture of the studio window's in-process tests: a display of the test program's own (Xvfb
// with openbox), JUCE's GUI started once, and for each test a document and the studio's window on
// it. Steps are driven through JUCE's public interface (commands, buttons, keys, dialogs found as
// the modal component), with the message loop run until what the step awaits has happened.
#pragma once

#include "read_file.h"
#include "temp_folder.h"
#include "x_session.h"

#include "document.h"
#include "params/parameter_indices.h"
#include "studio_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vorlane::studio::test {

using vorlane::test::readFile;

// The effect's parameter the tests change, save and read back: its frequency.
using param::kFrequency;

class StudioWindowInProcess : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs the window's events until condition holds; false when the deadline passed first.
    static bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 10s);
    // Runs the window's events for this long (for what must not happen).
    static void runFor(std::chrono::milliseconds time);

    // Invokes a command as its key or menu entry does; false when it is not available.
    bool invoke(juce::CommandID command);
    // Gives the window (the studio's, or a dialog) the keyboard as a click on it does: through the
    // window manager; false when it never had it.
    static bool clickToFocus(juce::Component& topLevel);
    // Presses a key as the keyboard does: the window with the keyboard hands it to its focused
    // component, then to that one's parents and their key listeners.
    static bool press(const juce::KeyPress& key);

    // The dialog open on top, or nullptr.
    static juce::Component* dialog();
    // Waits for a dialog whose title has this text; nullptr when none came.
    static juce::Component* waitForDialog(const juce::String& title, std::chrono::milliseconds deadline = 10s);
    // The button in component with this text, or nullptr.
    static juce::Button* buttonIn(juce::Component& component, const juce::String& text);
    // Clicks the button with this text in the dialog on top; false when there is none.
    static bool clickInDialog(const juce::String& text);
    // Chooses this path (a file, a folder there is or a folder to make) in the file dialog on top:
    // typed into its name box at once, then Return.
    static bool chooseInFileDialog(const juce::File& path);
    // Waits for the file dialog with this title and chooses the path in it.
    static void chooseIn(const juce::String& dialogTitle, const std::filesystem::path& path);

    // Runs a program to its end on the test's display, with its output.
    static ProgramResult run(const std::vector<std::string>& argv, std::chrono::milliseconds deadline = 60s);
    // Every file under the folder, hidden ones too, by its path there, with its bytes; empty when
    // there is no such folder.
    static std::map<std::string, std::string> filesIn(const std::filesystem::path& folder);

protected:
    // A project saved with the effect's defaults, or with another frequency.
    std::string writeProject(const std::string& name, double frequency = 0.5);
    // The frequency a project holds, read as the host opens it.
    static double frequencyIn(const std::string& projectPath);
    // Replaces the document with a new one on this project (none when empty) and this layer (the
    // built-in one when empty).
    void openStudioOn(const std::string& projectPath, sim::Layer layer = {});

    // The document's frequency; a gesture that sets it, ended as the panel ends one.
    double frequency() const;
    void changeFrequency(double value);

    vorlane::test::TempFolder temporary{"vorlane_studio_window"};
    const std::filesystem::path& folder = temporary.path();
    std::unique_ptr<Document> document;
    std::unique_ptr<StudioWindow> window;
    bool closed = false;

private:
    static std::unique_ptr<vorlane::test::TempFolder> home;
    static std::unique_ptr<XSession> display;
    static std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

} // namespace vorlane::studio::test
