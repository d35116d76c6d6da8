// The studio's project files as a person handles them: saving, saving as, opening (a good project,
// a damaged one or a pipe), the recent projects, cancelled file dialogs, and the question about unsaved
// changes before the document goes.
#include "studio_window_fixture.h"

#include "build_paths.h"
#include "model/layer.h"
#include "named_pipe.h"
#include "project_file.h"
#include "studio_commands.h"
#include "studio_settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

namespace vorlane::studio::test {
namespace {

// The window title for a document; tests pass names ending in " *" when the document has unsaved
// changes.
juce::String titleOf(const std::string& name)
{
    return "Vorlane Studio - " + juce::String(name);
}

TEST_F(StudioWindowInProcess, SaveAsWritesTheProjectToTheNewPathAndTheTitleNamesIt)
{
    const std::string project = writeProject("project.json");
    const std::string copy = (folder / "copy.json").string();
    openStudioOn(project);
    // The change to 3.0 is unsaved, which puts " *" in the title.
    changeFrequency(3.0);
    EXPECT_EQ(window->getName(), titleOf("project.json *"));
    ASSERT_TRUE(invoke(kSaveProjectAs));
    ASSERT_NO_FATAL_FAILURE(chooseIn("Save the project as", copy));
    // The title changes once the save has run on the message loop, so it is polled.
    EXPECT_TRUE(runUntil([&] { return window->getName() == titleOf("copy.json"); })) << window->getName();
    EXPECT_EQ(document->path(), copy);
    EXPECT_EQ(frequencyIn(copy), 3.0);
    // The original file keeps 0.5, the frequency writeProject writes when none is given.
    EXPECT_EQ(frequencyIn(project), 0.5) << "the first file changed too";
}

TEST_F(StudioWindowInProcess, SaveAsOverAnExistingFileAsksFirstAndCancelKeepsThatFile)
{
    const std::string taken = writeProject("taken.json", 7.0);
    openStudioOn(writeProject("project.json"));
    ASSERT_TRUE(invoke(kSaveProjectAs));
    ASSERT_NO_FATAL_FAILURE(chooseIn("Save the project as", taken));
    // Choosing a name that exists raises the overwrite question before anything is written.
    ASSERT_NE(waitForDialog("File already exists"), nullptr);
    ASSERT_TRUE(clickInDialog("Cancel"));
    // Cancel on the question returns to the file dialog, which is still open.
    EXPECT_NE(waitForDialog("Save the project as"), nullptr) << "the file dialog stays, for another name";
    // 7.0 shows the taken file is untouched, and the title still names the open project.
    EXPECT_EQ(frequencyIn(taken), 7.0);
    EXPECT_EQ(window->getName(), titleOf("project.json"));

    // Asked again from the dialog still open, and answered Overwrite.
    ASSERT_NO_FATAL_FAILURE(chooseIn("Save the project as", taken));
    ASSERT_NE(waitForDialog("File already exists"), nullptr);
    // Overwrite writes the open project, at frequency 0.5, over taken.json's 7.0.
    ASSERT_TRUE(clickInDialog("Overwrite"));
    EXPECT_TRUE(runUntil([&] { return window->getName() == titleOf("taken.json"); })) << window->getName();
    EXPECT_EQ(frequencyIn(taken), 0.5);
}

TEST_F(StudioWindowInProcess, SaveWritesADocumentThatHasAFileWithoutADialog)
{
    const std::string project = writeProject("project.json");
    openStudioOn(project);
    changeFrequency(9.0);
    // The key is pressed rather than the command invoked, so the key mapping is covered too; no
    // dialog appears because the document already has a path.
    ASSERT_TRUE(press(juce::KeyPress('s', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(frequencyIn(project), 9.0);
    EXPECT_EQ(window->getName(), titleOf("project.json"));
}

TEST_F(StudioWindowInProcess, ExpressionsThatFailAreTurnedOffSaidOnceUnderThePanelAndSavedAsTheyWere)
{
    const std::string project = writeProject("failing.json");
    // The project's JSON is edited directly: the first three params get enabled expressions that
    // either loop without end or do not parse.
    nlohmann::json json = nlohmann::json::parse(readFile(project));
    const char* const texts[] = {"while (true) {}", "for (;;) {}", "}{"}; // Frequency, Amplitude, Seed
    for (size_t i = 0; i < std::size(texts); ++i)
        json["params"][i]["expression"] = {{"text", texts[i]}, {"enabled", true}};
    std::ofstream(project) << json.dump();
    // True only when each of the three names appears in exactly one note; a name with no note or
    // with two notes both fail.
    const auto saidOnceEach = [this] {
        const std::vector<juce::String>& notes = window->content().expressionNotes();
        for (const char* name : {"\"Frequency\" turned off", "\"Amplitude\" turned off", "\"Seed\" turned off"})
            if (std::count_if(notes.begin(), notes.end(),
                              [name](const juce::String& note) { return note.contains(name); }) != 1)
                return false;
        return true;
    };

    openStudioOn(project);
    // On failure, the notes are joined one per line into the message.
    EXPECT_TRUE(runUntil(saidOnceEach)) << juce::StringArray(
                                               window->content().expressionNotes().data(),
                                               static_cast<int>(window->content().expressionNotes().size()))
                                               .joinIntoString("\n");
    // Moving three frames on renders again, and no new note may appear: each failing expression is
    // reported once.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(invoke(kNextFrame));
        runFor(50ms);
    }
    EXPECT_TRUE(saidOnceEach()) << "said again";

    // Saving must write each expression's text and enabled flag as they were read, although the
    // studio turned them off for the session.
    ASSERT_TRUE(press(juce::KeyPress('s', juce::ModifierKeys::commandModifier, 0)));
    const nlohmann::json saved = nlohmann::json::parse(readFile(project));
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(saved["params"][i]["expression"], json["params"][i]["expression"]) << texts[i];
}

TEST_F(StudioWindowInProcess, CancellingAFileDialogChangesNothing)
{
    const struct {
        juce::CommandID command;
        const char* dialog;
    } dialogs[] = {
        {kOpenProject, "Open a project"},        {kSaveProjectAs, "Save the project as"},
        {kOpenLayerImage, "Open a layer image"}, {kExportFrames, "Export the frames"},
        {kExportVideo, "Export a video"},
    };
    // A 64 x 36 layer lets a replaced layer be told apart by its pixels.
    openStudioOn(writeProject("project.json"), sim::makeDefaultLayer(64, 36));
    // Files, project state, layer and title are captured once, and every cancelled dialog must
    // leave all four as they were.
    const auto files = filesIn(folder);
    const std::string state = sim::projectJson(document->instance());
    const sim::Layer layer = document->layer();
    const juce::String title = window->getName();
    for (const auto& d : dialogs) {
        // Each dialog is closed twice, once by its Cancel button and once by Escape.
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(std::string(d.dialog) + (escape ? ", Escape" : ", its Cancel button"));
            ASSERT_TRUE(invoke(d.command));
            ASSERT_NE(waitForDialog(d.dialog), nullptr);
            if (escape) {
                // Escape reaches the dialog only once it has the keyboard, which the click gives
                // it.
                ASSERT_TRUE(clickToFocus(*dialog())) << "the dialog did not get the keyboard";
                ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::escapeKey)));
            } else {
                ASSERT_TRUE(clickInDialog("Cancel"));
            }
            ASSERT_TRUE(runUntil([] { return dialog() == nullptr; }));
            runFor(200ms); // what a chosen file would have started
            EXPECT_EQ(dialog(), nullptr) << dialog()->getName();
            EXPECT_EQ(window->getName(), title);
            EXPECT_EQ(sim::projectJson(document->instance()), state);
            EXPECT_TRUE(document->layer().samePixels(layer));
            EXPECT_TRUE(filesIn(folder) == files) << "a file was written or removed";
        }
    }
}

// The text with its first from replaced (unchanged when there is none).
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced; text comes by value, so the caller's string is not
    // changed.
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(StudioWindowInProcess, OpeningADamagedProjectShowsWhyAndKeepsTheDocument)
{
    // Each case gives a file name, how the good project text is damaged (nullptr makes a named
    // pipe instead), and part of the reason the alert must show. Halving the file ends the JSON
    // early at a line that depends on the text, so only the start of that reason is checked.
    const struct {
        const char* name;
        std::string (*damage)(std::string good);
        const char* reason;
    } cases[] = {
        {"text.json", [](std::string) { return std::string("not a project at all"); },
         "it is not a Vorlane project, or it is damaged (not valid JSON at line 1, column 2)"},
        {"cut.json", [](std::string good) { return good.substr(0, good.size() / 2); },
         "it is not a Vorlane project, or it is damaged (not valid JSON at line "},
        {"format.json", [](std::string good) { return replaced(good, "vorlane-project", "other-project"); },
         "it is not a Vorlane project"},
        {"future.json",
         [](std::string good) { return replaced(good, "\"format_version\": 1", "\"format_version\": 99"); },
         "format_version 99 is not one this host reads"},
        {"pipe.json", nullptr, "pipe.json is a pipe, not a file"}, // never waited on
    };
    const std::string project = writeProject("project.json");
    const std::string good = readFile(project);
    openStudioOn(project);
    changeFrequency(4.0); // an unsaved change the failed opening must keep
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        // The pipe lives for this loop pass only and goes when the body ends.
        std::optional<vorlane::test::NamedPipe> pipe;
        if (c.damage == nullptr) {
            pipe.emplace(path);
        } else {
            const std::string damaged = c.damage(good);
            // The damage must change the text; otherwise the case would open a good project.
            ASSERT_NE(damaged, good);
            std::ofstream(path) << damaged;
        }
        ASSERT_TRUE(invoke(kOpenProject));
        // The frequency change is still unsaved, so each Open asks first, and Don't Save lets it
        // go on without writing the project.
        ASSERT_NE(waitForDialog("Unsaved changes"), nullptr);
        ASSERT_TRUE(clickInDialog("Don't Save"));
        ASSERT_NO_FATAL_FAILURE(chooseIn("Open a project", path));
        juce::Component* alert = waitForDialog("Could not open " + juce::String(c.name));
        ASSERT_NE(alert, nullptr);
        // The description must give the reason, say the shown project stays open, and carry no raw
        // JSON library exception text.
        EXPECT_TRUE(alert->getDescription().contains(c.reason)) << alert->getDescription();
        EXPECT_TRUE(alert->getDescription().contains("The project shown stays open")) << alert->getDescription();
        EXPECT_FALSE(alert->getDescription().contains("json.exception")) << alert->getDescription();
        ASSERT_TRUE(clickInDialog("OK"));
        ASSERT_TRUE(runUntil([] { return dialog() == nullptr; }));
        // After the failure, the title, path and unsaved 4.0 are those of the project that was
        // open.
        EXPECT_EQ(window->getName(), titleOf("project.json *"));
        EXPECT_EQ(document->path(), project);
        EXPECT_EQ(frequency(), 4.0);
    }
}

TEST_F(StudioWindowInProcess, OpeningAGoodProjectReplacesTheDocument)
{
    const std::string other = writeProject("other.json", 3.0);
    openStudioOn(writeProject("project.json"));
    ASSERT_TRUE(invoke(kOpenProject));
    ASSERT_NO_FATAL_FAILURE(chooseIn("Open a project", other));
    EXPECT_TRUE(runUntil([&] { return window->getName() == titleOf("other.json"); })) << window->getName();
    EXPECT_EQ(document->path(), other);
    EXPECT_EQ(frequency(), 3.0);
    // A project just opened has no unsaved changes.
    EXPECT_FALSE(document->unsaved());
}

// Where New, Open and Quit take the document: Open to the project chosen in its dialog.
class DocumentGoing : public StudioWindowInProcess {
protected:
    // Two projects are written, project at the default frequency and other at 3.0, and the studio
    // opens project.
    void SetUp() override
    {
        StudioWindowInProcess::SetUp();
        project = writeProject("project.json");
        other = writeProject("other.json", 3.0);
        openStudioOn(project);
    }

    // Once the command may go on: for Open, the other project chosen in its dialog.
    void goOn(juce::CommandID command)
    {
        // Only Open needs a second step; New and Quit go on without one.
        if (command == kOpenProject)
            ASSERT_NO_FATAL_FAILURE(chooseIn("Open a project", other));
    }

    // Quit counts as gone once the fixture's closed flag is set, New once the document has no
    // path, and Open once the path is other's.
    bool went(juce::CommandID command) const
    {
        if (command == kQuit)
            return closed;
        return command == kNewProject ? document->path().empty() : document->path() == other;
    }

    std::string project;
    std::string other;
};

// Each parameter is a command and the button clicked in the Unsaved changes question.
class UnsavedChanges : public DocumentGoing,
                       public ::testing::WithParamInterface<std::tuple<juce::CommandID, std::string>> {};

TEST_P(UnsavedChanges, AreAskedAboutBeforeTheDocumentGoes)
{
    const auto& [command, answer] = GetParam();
    // Setting 9.0 gives the document an unsaved change, so the question appears.
    changeFrequency(9.0);
    ASSERT_TRUE(invoke(command));
    ASSERT_NE(waitForDialog("Unsaved changes"), nullptr);
    ASSERT_TRUE(clickInDialog(answer));
    // Any answer but Cancel lets the command go on.
    if (answer != "Cancel") {
        ASSERT_NO_FATAL_FAILURE(goOn(command));
        EXPECT_TRUE(runUntil([&] { return went(command); }));
    } else {
        ASSERT_TRUE(runUntil([] { return dialog() == nullptr; }));
        runFor(200ms); // what an answer other than Cancel would have started
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_FALSE(went(command));
        EXPECT_EQ(frequency(), 9.0);
        EXPECT_EQ(window->getName(), titleOf("project.json *"));
    }
    // Only Save writes 9.0 into the project; Don't Save and Cancel leave the 0.5 that writeProject
    // wrote.
    EXPECT_EQ(frequencyIn(project), answer == "Save" ? 9.0 : 0.5);
}

// Three commands by three answers give nine tests.
INSTANTIATE_TEST_SUITE_P(EachCommandAndAnswer, UnsavedChanges,
                         ::testing::Combine(::testing::Values(kNewProject, kOpenProject, kQuit),
                                            ::testing::Values("Save", "Don't Save", "Cancel")),
                         [](const ::testing::TestParamInfo<UnsavedChanges::ParamType>& param) {
                             const juce::CommandID command = std::get<0>(param.param);
                             const std::string name = command == kNewProject    ? "New"
                                                      : command == kOpenProject ? "Open"
                                                                                : "Quit";
                             // Test names join command and answer, such as OpenDontSave; "Don't
                             // Save" loses its apostrophe and space because test names may hold
                             // only letters, digits and underscores.
                             return name + (std::get<1>(param.param) == "Don't Save" ? std::string("DontSave")
                                                                                     : std::get<1>(param.param));
                         });

TEST_F(DocumentGoing, WithNothingUnsavedTheDocumentGoesWithoutAsking)
{
    for (const juce::CommandID command : {kNewProject, kOpenProject, kQuit}) {
        SCOPED_TRACE(window->commands().getNameOfCommand(command));
        // Each command starts from project opened afresh, so nothing is unsaved and the window a
        // previous Quit or New left is not used.
        openStudioOn(project);
        ASSERT_TRUE(invoke(command));
        // A dialog may be shown, such as Open's file dialog, but it must not be the Unsaved
        // changes question.
        EXPECT_TRUE(dialog() == nullptr || !dialog()->getName().contains("Unsaved")) << "asked first";
        ASSERT_NO_FATAL_FAILURE(goOn(command));
        EXPECT_TRUE(runUntil([&] { return went(command); }));
    }
}

TEST_F(StudioWindowInProcess, OpenRecentListsAProjectSavedEarlier)
{
    const std::string other = (folder / "other.json").string();
    openStudioOn(writeProject("project.json", 3.0));
    ASSERT_TRUE(invoke(kSaveProjectAs));
    ASSERT_NO_FATAL_FAILURE(chooseIn("Save the project as", other));
    ASSERT_TRUE(runUntil([&] { return window->getName() == titleOf("other.json"); })) << window->getName();

    // A new window on a new document, as the studio starts again: the list is read from the settings.
    openStudioOn({});
    // The File menu is built on request, by its index and name, as the menu bar would build it.
    const int fileMenu = window->getMenuBarNames().indexOf("File");
    const juce::PopupMenu menu = window->getMenuForIndex(fileMenu, "File");
    const juce::PopupMenu* recent = nullptr;
    // The submenu pointer stays valid as long as menu lives, which covers its use below.
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        if (item.getItem().text == "Open Recent")
            recent = item.getItem().subMenu.get();
    ASSERT_NE(recent, nullptr) << "no Open Recent in the File menu";
    juce::PopupMenu::MenuItemIterator first(*recent);
    ASSERT_TRUE(first.next()) << "the list is empty";
    // The project saved most recently must be listed first.
    EXPECT_EQ(first.getItem().text, "other.json") << "the project saved last comes first";
    EXPECT_TRUE(first.getItem().isEnabled);

    // The item is chosen through menuItemSelected, as a click in the menu bar would, and the
    // project opens on the message loop.
    window->menuItemSelected(first.getItem().itemID, fileMenu);
    EXPECT_TRUE(runUntil([&] { return document->path() == other; })) << document->path();
    EXPECT_EQ(window->getName(), titleOf("other.json"));
    EXPECT_EQ(frequency(), 3.0);
}

// The recent projects' menu names each by its file; two of one name are told apart by their folders.
TEST_F(StudioWindowInProcess, OpenRecentTellsTwoProjectsOfOneNameApartByTheirFolders)
{
    std::filesystem::create_directories(folder / "a" / "b");
    std::filesystem::create_directories(folder / "c");
    const std::string first = writeProject("a/b/first.json", 3.0);
    const std::string second = writeProject("c/first.json", 4.0);
    const std::string other = writeProject("other.json", 5.0);
    // Opening each project in turn adds it to the recent list, all three in one session.
    for (const std::string& project : {first, second, other}) {
        ASSERT_TRUE(invoke(kOpenProject));
        ASSERT_NO_FATAL_FAILURE(chooseIn("Open a project", project));
        ASSERT_TRUE(runUntil([&] { return document->path() == project; })) << project;
    }
    const int fileMenu = window->getMenuBarNames().indexOf("File");
    const juce::PopupMenu menu = window->getMenuForIndex(fileMenu, "File");
    // Each recent item's text maps to its ID; items with equal text would merge here, so the size
    // check also shows that every text is distinct.
    std::map<juce::String, int> items;
    for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
        if (item.getItem().text == "Open Recent")
            for (juce::PopupMenu::MenuItemIterator recent(*item.getItem().subMenu); recent.next();)
                items[recent.getItem().text] = recent.getItem().itemID;
    // The separator is an em dash between spaces, built from UTF-8.
    const juce::String dash = juce::String::fromUTF8(" \u2014 ");
    // The two first.json files are named with their folders after the dash, while other.json,
    // whose name is unique, is listed bare.
    const juce::String firstItem = "first.json" + dash + (folder / "a" / "b").string();
    const juce::String secondItem = "first.json" + dash + (folder / "c").string();
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(items.count(firstItem), 1u) << firstItem;
    ASSERT_EQ(items.count(secondItem), 1u) << secondItem;
    EXPECT_EQ(items.count("other.json"), 1u) << "a name of its own has no folder";

    window->menuItemSelected(items[firstItem], fileMenu);
    EXPECT_TRUE(runUntil([&] { return document->path() == first; })) << document->path();
    EXPECT_EQ(frequency(), 3.0);
}

// A settings file the studio cannot have written (too large to read at once, no regular file, JUCE's
// binary form) is neither read nor written over: the window shows at once and says so.
TEST_F(StudioWindowInProcess, ASettingsFileTheStudioDidNotWriteIsLeftAloneAndNamed)
{
    // The settings file the studio reads, taken from its default options.
    const std::filesystem::path settings = studioSettingsOptions().getDefaultFile().getFullPathName().toStdString();
    // 80,000 values, which JUCE took minutes over.
    std::string values;
    // Each line adds one value; 80,000 of them take the XML well past 65536 bytes.
    for (int i = 0; i < 80000; ++i)
        values += "  <VALUE name=\"k" + std::to_string(i) + "\" val=\"x\"/>\n";
    // The file is written in binary mode, so the bytes land as given, zero bytes included.
    const auto write = [&](const std::string& text) { std::ofstream(settings, std::ios::binary) << text; };
    // Each case gives what stands in for the settings file, how it is made, and the reason the
    // note must give.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a large file", [&] { write("<?xml version=\"1.0\"?>\n<PROPERTIES>\n" + values + "</PROPERTIES>\n"); },
         "it is larger than 65536 bytes"},
        {"a folder", [&] { std::filesystem::create_directory(settings); }, "it is not a regular file"},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0); }, "it is not a regular file"},
        {"the binary form", [&] { write(std::string("PROP\1\0\0\0recent\0/a.json\0", 23)); },
         "it is not in the form the studio writes"},
    };
    const std::string project = writeProject("project.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings folder may not exist yet, and it must exist before a file, folder or pipe
        // can be made in it.
        std::filesystem::create_directories(settings.parent_path());
        c.make();
        // For a regular file the content is kept, to show afterwards that it was not written over;
        // a folder or pipe is checked only for its kind.
        const bool regular = std::filesystem::is_regular_file(settings);
        const std::string before = regular ? readFile(settings.string()) : "";
        // A window on the project, which it remembers among the recent projects of this session
        // alone; the note has the keyboard.
        window.reset();
        document = std::make_unique<Document>(vorlane::test::kModulePath, sim::Layer{});
        document->open(project);
        window = std::make_unique<StudioWindow>(*document);
        // The note appears while the window is built, without waiting on the settings file.
        juce::Component* note = waitForDialog("The settings were not read");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->getDescription().contains(juce::String(settings.string()) + " was not read: " + c.reason))
            << note->getDescription();
        ASSERT_TRUE(clickInDialog("OK"));
        // Destroying the window is where the settings would be saved, so the checks come after it.
        window.reset();
        EXPECT_EQ(std::filesystem::is_regular_file(settings), regular);
        if (regular)
            EXPECT_EQ(readFile(settings.string()), before);
        // remove_all also clears the folder case, so the next case starts with no settings file at
        // that path.
        std::filesystem::remove_all(settings);
    }
}

// A layer image that is no PNG, or no file, is refused in an alert that names the file and says what
// to do.
TEST_F(StudioWindowInProcess, ALayerThatIsNoImageIsRefusedNamingTheFile)
{
    // A project JSON file named .png exists but is not a PNG.
    const std::string notAnImage = writeProject("picture.png");
    const vorlane::test::NamedPipe pipe(folder / "pipe.png"); // never waited on
    const struct {
        std::string path;
        const char* name;
        const char* reason;
    } cases[] = {
        {notAnImage, "picture.png", " is not a PNG image."},
        {pipe.path().string(), "pipe.png", " is a pipe, not a file."},
    };
    // Each refused image must leave the current layer's pixels as they were.
    const sim::Layer layer = document->layer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(invoke(kOpenLayerImage));
        ASSERT_NO_FATAL_FAILURE(chooseIn("Open a layer image", c.path));
        juce::Component* alert = waitForDialog("Could not open " + juce::String(c.name));
        ASSERT_NE(alert, nullptr);
        // The alert must give the full path followed by the reason, then the advice to choose a
        // PNG.
        EXPECT_TRUE(alert->getDescription().contains(juce::String(c.path) + c.reason)) << alert->getDescription();
        EXPECT_TRUE(alert->getDescription().contains("Choose a PNG image.")) << alert->getDescription();
        ASSERT_TRUE(clickInDialog("OK"));
        ASSERT_TRUE(runUntil([] { return dialog() == nullptr; }));
        EXPECT_TRUE(document->layer().samePixels(layer));
    }
}

} // namespace
} // namespace vorlane::studio::test
