// The studio's files, exports and number fields driven as a user drives them: menus, file dialogs,
// prompts and the panel's number fields under real pointer and key events, checked in the files the
// studio writes and against what the command line renders.
#include "studio_session.h"

#include "layer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace vorlane::studio::test {
namespace {

// Indices of the panel's parameters. Each one picks the row that rowY aims at and the entry that
// saved() and savedIn() read back.
constexpr int kAmplitude = 2;
constexpr int kSeed = 3;

// The panel's number fields: the value column starts 220 pixels into the panel (8 pixels into the
// content, under the 24-pixel menu bar); each row is 20 pixels tall under the 20-pixel header.
constexpr int kValueX = 8 + 220 + 12;
// Centre of a parameter's row, in window pixels. The final 10 is half of the 20-pixel row. For
// example, rowY(2) = 24 + 8 + 40 + 10 = 82. Together with kValueX = 240, which is 12 pixels into
// the value column, it gives the point that clicks and drags aim at.
int rowY(int parameter)
{
    return 24 + 8 + 20 * parameter + 10;
}

// The File menu's items, at these heights in the window.
constexpr int kMenuOpenRecent = 81;
// Heights of the File menu's items, passed to chooseFromFileMenu.
constexpr int kMenuOpenLayer = 167;
constexpr int kMenuExportFrames = 199;
constexpr int kMenuExportVideo = 221;
// The submenu of recent files opens right of the File menu, its first item level with its own.
constexpr int kRecentFirstX = 320;

// The "Unsaved changes" prompt's Don't Save button (Save takes Return, Cancel Escape).
constexpr int kDontSaveX = 201;
// Offsets inside the prompt window, because clickIn is given the prompt's title.
constexpr int kPromptButtonsY = 162;
// The export window's Cancel button.
constexpr int kExportCancelX = 363;
// Offsets inside the "Exporting video" window, used with clickIn.
constexpr int kExportCancelY = 92;

// The composition the studio plays: 5 seconds at 30 frames a second.
constexpr int kCompositionFrames = 150;

// PF_Param_SLIDER defs are read as integer sliders. Every other param_type is read through the
// float slider's field.
double numberOf(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_SLIDER ? def.u.sd.value : def.u.fs_d.value;
}

// Where a drag of this many pixels takes a number field: its slider's range per 200 pixels (a tenth
// of it with Shift), kept inside the parameter's valid range; a whole number for an integer slider.
double draggedValue(const PF_ParamDef& def, int pixels, bool fine)
{
    // The span is the slider range, not the valid range. In the cases below, frequency moves 0.3
    // for 60 pixels (span 1), and amplitude moves 30 for 60 pixels (span 100).
    const bool whole = def.param_type == PF_Param_SLIDER;
    // The float slider's bounds are widened to double before subtracting, so the span keeps full
    // precision.
    const double span = whole ? def.u.sd.slider_max - def.u.sd.slider_min
                              : static_cast<double>(def.u.fs_d.slider_max) - def.u.fs_d.slider_min;
    // Worked example: 0.8 + 40 * 1 / 200 * 0.1 = 0.82 when Shift is held.
    double value = numberOf(def) + pixels * span / 200.0 * (fine ? 0.1 : 1.0);
    // Rounding comes before the clamp, so an integer value stays whole and the result never leaves
    // the valid bounds.
    if (whole)
        value = std::round(value);
    const double low = whole ? def.u.sd.valid_min : def.u.fs_d.valid_min;
    const double high = whole ? def.u.sd.valid_max : def.u.fs_d.valid_max;
    // Worked example: a frequency of 0.82 dragged -200 pixels gives -0.18, which is held at 0. An
    // amplitude of 70 dragged +80 pixels gives 110, which is held at 100.
    return std::clamp(value, low, high);
}

// Returns bare file names, subfolders included, with no paths. Sorting makes the comparisons with
// expected lists independent of the order the directory is read in.
std::vector<std::string> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Fixture that adds field typing, a small layer and export waiting to the base's window, folder
// and input helpers.
class StudioFilesTest : public StudioWindowTest {
protected:
    // Double-clicks a number field, types text into it and ends with a key (Return or Escape).
    void typeNumber(int parameter, const std::string& text, const std::string& endKey)
    {
        // The window is focused first so that the clicks and typed keys reach the studio and not
        // another window.
        focus(window);
        moveTo(window, kValueX, rowY(parameter));
        // Two clicks 80 ms apart make a double-click, which opens the field for typing. The pause
        // after it gives the field time to open before text arrives.
        xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
        std::this_thread::sleep_for(200ms);
        xdotool({"type", "--delay", "20", text});
        xdotool({"key", endKey});
        // Gives the studio time to apply or drop the entry before the next step reads or saves it.
        std::this_thread::sleep_for(200ms);
    }

    // A small layer image, so that exports take little time.
    std::string writeSmallLayer()
    {
        const std::string path = (folder / "small.png").string();
        // A 64 x 36 image, written beside the project in the test folder.
        sim::writeLayerPng(path, sim::makeDefaultLayer(64, 36));
        return path;
    }

    // Waits for the window that says how the export ended, and closes it.
    void waitForExport(const std::string& outcome)
    {
        // An empty title means no window appeared within 100 seconds. The studio's log is then
        // shown to explain why.
        const std::string alert = waitForWindow(outcome, 100s);
        ASSERT_FALSE(alert.empty()) << studioLog();
        // Return dismisses the outcome window so that later menus and dialogs are not covered by
        // it.
        ASSERT_TRUE(answer(outcome, "Return"));
    }
};

TEST_F(StudioFilesTest, DraggingANumberFieldMovesItByItsSliderRangePer200PixelsWithinItsValidRange)
{
    // A drag of this many pixels on one parameter, with or without Shift.
    struct Case {
        int parameter;
        int pixels;
        bool fine;
    };
    // Each drag starts where the one before left the value.
    const Case cases[] = {
        {kFrequency, 60, false},   // 0.5 -> 0.8
        {kFrequency, 40, true},    // Shift: a tenth as far
        {kFrequency, -200, false}, // held at the valid minimum, 0
        {kAmplitude, -60, false},  // 100 -> 70
        {kAmplitude, 80, false},   // held at the valid maximum, 100
        {kSeed, 7, false},         // a whole number
        {kSeed, -40, true},
    };
    // The project is written before launch, so the first drag starts from the values that
    // writeProject stores.
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    for (const Case& c : cases) {
        SCOPED_TRACE("parameter " + std::to_string(c.parameter) + ", " + std::to_string(c.pixels) + " px" +
                     (c.fine ? " with Shift" : ""));
        // Read from the file saved after the previous case. Each expectation is therefore computed
        // from the value the studio actually holds, not from a chain of predicted values.
        const PF_ParamDef before = saved(c.parameter);
        // Shift is held only for the span of the drag, so it never leaks into the next case.
        if (c.fine)
            xdotool({"keydown", "shift"});
        drag(kValueX, kValueX + c.pixels, rowY(c.parameter));
        if (c.fine)
            xdotool({"keyup", "shift"});
        // Saving after every drag is what lets saved() observe each step separately.
        ASSERT_NO_FATAL_FAILURE(saveAndWait());
        EXPECT_NEAR(numberOf(saved(c.parameter)), draggedValue(before, c.pixels, c.fine), 1e-4);
    }
    // These are fixed numbers, independent of draggedValue. They catch a clamp that the formula
    // and the studio might both get wrong in the same way.
    EXPECT_NEAR(numberOf(saved(kFrequency)), 0.0, 1e-9);
    EXPECT_NEAR(numberOf(saved(kAmplitude)), 100.0, 1e-9);
}

TEST_F(StudioFilesTest, ATypedNumberIsSavedWithinItsValidRangeAndEscapeLeavesTheFieldAsItWas)
{
    struct Case {
        int parameter;
        const char* typed;
        double expected;
    };
    // Each field is entered once and confirmed with Return.
    const Case cases[] = {
        {kFrequency, "2.5", 2.5},   // beyond the slider's range, inside the valid one
        {kAmplitude, "250", 100.0}, // held at the valid maximum
        {kSeed, "12345", 12345.0},
    };
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    for (const Case& c : cases)
        typeNumber(c.parameter, c.typed, "Return");
    // Escape after typing must drop the "7", so frequency is still expected to hold 2.5 from the
    // first case.
    typeNumber(kFrequency, "7", "Escape");
    // A single save covers all entries, so each saved value reflects its field's last confirmed
    // state.
    ASSERT_NO_FATAL_FAILURE(saveAndWait());
    for (const Case& c : cases)
        EXPECT_NEAR(numberOf(saved(c.parameter)), c.expected, 1e-9) << "typed " << c.typed;
}

TEST_F(StudioFilesTest, SaveAsWritesTheProjectToTheNewPathAndTheTitleNamesIt)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    typeNumber(kFrequency, "3", "Return");
    // The trailing " *" marks the edit as unsaved. It shows that the change is pending before Save
    // As.
    ASSERT_EQ(title(), "Vorlane Studio - project.json *");
    const std::string copy = (folder / "copy.json").string();
    key("ctrl+shift+s");
    ASSERT_NO_FATAL_FAILURE(typePathInto("Save the project as", copy));
    // Titles are matched as patterns. The anchors reject "copy.json *", so a match also shows that
    // the unsaved mark was cleared.
    ASSERT_FALSE(waitForWindow("^Vorlane Studio - copy.json$").empty()) << title();
    EXPECT_EQ(numberOf(savedIn(copy, kFrequency)), 3.0);
    // 0.5 is the frequency writeProject stores. It shows that Save As left the file the studio
    // opened untouched.
    EXPECT_EQ(numberOf(saved(kFrequency)), 0.5) << "the first file changed too";
}

TEST_F(StudioFilesTest, SaveAsOverAnExistingFileAsksFirstAndCancelKeepsThatFile)
{
    const std::string taken = (folder / "taken.json").string();
    // An existing file with frequency 7 at the chosen path, so saving there must ask first.
    writeProject(7.0, taken);
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    key("ctrl+shift+s");
    ASSERT_NO_FATAL_FAILURE(typePathInto("Save the project as", taken));
    const std::string asked = waitForWindow("File already exists");
    ASSERT_FALSE(asked.empty());
    // Escape cancels the overwrite, and the existing file must keep its 7.
    ASSERT_TRUE(answer("File already exists", "Escape"));
    EXPECT_EQ(numberOf(savedIn(taken, kFrequency)), 7.0);

    // Asked again from the dialog still open, and answered Overwrite (Return).
    focus(waitForWindow("Save the project as"));
    xdotool({"key", "Return"});
    const std::string askedAgain = waitForWindow("File already exists");
    ASSERT_FALSE(askedAgain.empty());
    focus(askedAgain);
    xdotool({"key", "Return"});
    ASSERT_FALSE(waitForWindow("^Vorlane Studio - taken.json$").empty()) << title();
    // After Overwrite, the file holds the studio's document, which is the frequency 0.5 loaded
    // from project.json.
    EXPECT_EQ(numberOf(savedIn(taken, kFrequency)), 0.5);
}

TEST_F(StudioFilesTest, CancellingAFileDialogChangesNothing)
{
    struct Case {
        // A non-empty key string is pressed. Otherwise the File menu item at menuItem is chosen
        // and must open the named dialog.
        const char* keys; // or, when empty, the File menu's item
        int menuItem;
        const char* dialog;
    };
    const Case cases[] = {
        {"ctrl+o", 0, "Open a project"},
        {"ctrl+shift+s", 0, "Save the project as"},
        {"", kMenuOpenLayer, "Open a layer image"},
        {"", kMenuExportFrames, "Export the frames"},
        {"", kMenuExportVideo, "Export a video"},
    };
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    // Snapshots taken after launch. Every cancelled dialog must leave the folder's listing and the
    // project's bytes exactly as they were.
    const std::vector<std::string> files = filesIn(folder);
    const std::string saved = readFile(project);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        if (*c.keys != '\0')
            key(c.keys);
        else
            ASSERT_NO_FATAL_FAILURE(chooseFromFileMenu(c.menuItem, c.dialog));
        ASSERT_TRUE(answer(c.dialog, "Escape"));
        // The title must have no " *", so cancelling did not mark the document as changed.
        EXPECT_EQ(title(), "Vorlane Studio - project.json");
    }
    EXPECT_EQ(filesIn(folder), files);
    EXPECT_EQ(readFile(project), saved);
    // No line tagged "vorlane-studio:" may appear in the log across all the cancellations.
    EXPECT_EQ(studioLog().find("vorlane-studio:"), std::string::npos) << studioLog();
}

TEST_F(StudioFilesTest, OpeningADamagedProjectShowsWhyAndKeepsTheDocument)
{
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer. Each one
        // turns the good project text into damaged text.
        std::string (*damage)(std::string good);
        const char* reason;
    };
    const Case cases[] = {
        {"text.json", [](std::string) { return std::string("not a project at all"); }, "it is not valid JSON"},
        {"cut.json", [](std::string good) { return good.substr(0, good.size() / 2); }, "it is not valid JSON"},
        {"future.json",
         [](std::string good) {
             // Swaps the 19-character text "format_version": 1 for version 99. The saved project
             // must contain that exact text, or find returns npos and replace throws.
             return good.replace(good.find("\"format_version\": 1"), 19, "\"format_version\": 99");
         },
         "format_version 99 is not one this host reads"},
    };
    writeProject();
    const std::string good = readFile(project);
    ASSERT_NO_FATAL_FAILURE(launch());
    typeNumber(kFrequency, "4", "Return"); // an unsaved change the failed opening must keep
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the studio opens it.
        std::ofstream((folder / c.name).string()) << c.damage(good);
        key("ctrl+o");
        // The prompt comes back on every case because the frequency 4 stays unsaved after each
        // failed open.
        ASSERT_FALSE(waitForWindow("Unsaved changes").empty());
        clickIn("Unsaved changes", kDontSaveX, kPromptButtonsY);
        // Don't Save leads on to the open dialog. The document is then meant to survive only
        // because the chosen file fails to load.
        ASSERT_NO_FATAL_FAILURE(typePathInto("Open a project", (folder / c.name).string()));
        ASSERT_FALSE(waitForWindow(std::string("Could not open ") + c.name).empty()) << studioLog();
        EXPECT_NE(studioLog().find(c.reason), std::string::npos) << studioLog();
        ASSERT_TRUE(answer("Could not open", "Return"));
        // The title still names project.json with its unsaved mark, so the document and its edit
        // were kept.
        EXPECT_EQ(title(), "Vorlane Studio - project.json *");
    }
    ASSERT_NO_FATAL_FAILURE(saveAndWait());
    // The edit made before the three failed opens is still there to save.
    EXPECT_EQ(numberOf(saved(kFrequency)), 4.0);
}

TEST_F(StudioFilesTest, OpeningAGoodProjectReplacesTheDocument)
{
    const std::string other = (folder / "other.json").string();
    writeProject(3.0, other);
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    key("ctrl+o");
    ASSERT_NO_FATAL_FAILURE(typePathInto("Open a project", other));
    ASSERT_FALSE(waitForWindow("^Vorlane Studio - other.json$").empty()) << title();

    // What the studio now holds, saved elsewhere: the opened project's values.
    const std::string check = (folder / "check.json").string();
    // Saving to a new path is how the test reads what the studio holds, since savedIn reads values
    // only from files on disk.
    key("ctrl+shift+s");
    ASSERT_NO_FATAL_FAILURE(typePathInto("Save the project as", check));
    ASSERT_FALSE(waitForWindow("^Vorlane Studio - check.json$").empty()) << title();
    EXPECT_EQ(numberOf(savedIn(check, kFrequency)), 3.0);
}

enum class Answer { Save, DontSave, Cancel };

TEST_F(StudioFilesTest, UnsavedChangesAreAskedAboutBeforeTheDocumentGoes)
{
    struct Case {
        const char* keys;
        Answer answer;
        // An empty pattern means the case expects the studio to have quit, and that is checked
        // instead of a window.
        const char* after; // the window then shown; empty when the studio ended
        bool savedChange;
    };
    // Each key is paired with the answers whose outcome differs. Ctrl+N with Save writes the edit
    // into project.json before the document becomes Untitled.
    const Case cases[] = {
        {"ctrl+q", Answer::Cancel, "^Vorlane Studio - project.json \\*$", false},
        {"alt+F4", Answer::Cancel, "^Vorlane Studio - project.json \\*$", false},
        {"alt+F4", Answer::DontSave, "", false},
        {"ctrl+q", Answer::Save, "", true},
        {"ctrl+n", Answer::Save, "^Vorlane Studio - Untitled$", true},
        {"ctrl+n", Answer::DontSave, "^Vorlane Studio - Untitled$", false},
        {"ctrl+o", Answer::Cancel, "^Vorlane Studio - project.json \\*$", false},
        {"ctrl+o", Answer::DontSave, "^Open a project$", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + ", answered " +
                     (c.answer == Answer::Save       ? "Save"
                      : c.answer == Answer::DontSave ? "Don't Save"
                                                     : "Cancel"));
        // Each case starts from a freshly written project and a new launch, so a Save answered in
        // an earlier case cannot affect this one's file.
        writeProject();
        ASSERT_NO_FATAL_FAILURE(launch());
        typeNumber(kFrequency, "6", "Return");
        key(c.keys);
        ASSERT_FALSE(waitForWindow("Unsaved changes").empty());
        if (c.answer == Answer::DontSave) {
            clickIn("Unsaved changes", kDontSaveX, kPromptButtonsY);
        } else {
            // Save is answered with Return and Cancel with Escape. Don't Save has no key, so it is
            // clicked above.
            ASSERT_TRUE(answer("Unsaved changes", c.answer == Answer::Save ? "Return" : "Escape"));
        }
        ASSERT_TRUE(waitUntilGone("Unsaved changes"));
        if (*c.after == '\0')
            EXPECT_TRUE(studioEnded()) << "the studio did not end";
        else
            EXPECT_FALSE(waitForWindow(c.after).empty()) << title();
        // 6 means the edit reached project.json. 0.5 means the file still holds what writeProject
        // wrote.
        EXPECT_EQ(numberOf(saved(kFrequency)), c.savedChange ? 6.0 : 0.5);
        // Stopped on every case, including those where the studio already ended, before the next
        // launch.
        studio->stop();
    }
}

TEST_F(StudioFilesTest, WithNothingUnsavedTheDocumentGoesWithoutAsking)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    key("ctrl+n");
    ASSERT_FALSE(waitForWindow("^Vorlane Studio - Untitled$").empty()) << title();
    key("ctrl+q");
    EXPECT_TRUE(studioEnded());
    // No prompt may have appeared, not only none left open.
    EXPECT_TRUE(session->windowGone("Unsaved changes"));
}

TEST_F(StudioFilesTest, ExportFramesWritesEveryFrameAsTheCommandLineRendersIt)
{
    // Frequency 2.0, the same project that the command line renders below.
    writeProject(2.0);
    const std::string layer = writeSmallLayer();
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(chooseFromFileMenu(kMenuOpenLayer, "Open a layer image"));
    ASSERT_NO_FATAL_FAILURE(typePathInto("Open a layer image", layer));
    // Waiting for the dialog to close before opening the menu again keeps the menu from opening
    // under it.
    ASSERT_TRUE(waitUntilGone("Open a layer image"));
    const std::filesystem::path frames = folder / "frames";
    ASSERT_NO_FATAL_FAILURE(chooseFromFileMenu(kMenuExportFrames, "Export the frames"));
    ASSERT_NO_FATAL_FAILURE(typePathInto("Export the frames", frames.string()));
    ASSERT_NO_FATAL_FAILURE(waitForExport("Export finished"));

    const std::vector<std::string> written = filesIn(frames);
    // One file per frame of the 150-frame composition. The four-digit padding makes the sorted
    // list run from frame_0000 to frame_0149.
    ASSERT_EQ(written.size(), static_cast<size_t>(kCompositionFrames));
    EXPECT_EQ(written.front(), "frame_0000.png");
    EXPECT_EQ(written.back(), "frame_0149.png");

    const std::filesystem::path rendered = folder / "rendered";
    // The command line renders the same project and layer with the studio's environment into its
    // own folder. The duration is kept short because only frame_0000 is compared.
    const ProgramResult render =
        runProgram({VORLANE_SIM_PATH, "--module", VORLANE_MODULE_PATH, "render", "--project", project, "--layer", layer,
                    "--duration", "0.02", "--out", rendered.string()},
                   session->environment(), 60s);
    ASSERT_EQ(render.status, 0) << render.output;
    // A byte-for-byte match of the two PNG files, not just a visual one.
    EXPECT_EQ(readFile((frames / "frame_0000.png").string()), readFile((rendered / "frame_0000.png").string()));
}

TEST_F(StudioFilesTest, ExportVideoWritesAPlayableMp4AndAGif)
{
    writeProject(2.0);
    const std::string layer = writeSmallLayer();
    // The layer is given on the command line here instead of through the open dialog.
    ASSERT_NO_FATAL_FAILURE(launchWith({project, "--layer", layer}, "Vorlane Studio - project.json"));
    ASSERT_NO_FATAL_FAILURE(chooseFromFileMenu(kMenuExportVideo, "Export a video"));
    const std::filesystem::path out = folder / "out";
    std::filesystem::create_directories(out);
    ASSERT_NO_FATAL_FAILURE(typePathInto("Export a video", (out / "clip.mp4").string()));
    ASSERT_NO_FATAL_FAILURE(waitForExport("Export finished"));

    const auto probe = [this, &out](const std::string& name) {
        // ffprobe decodes the first video stream and counts its frames. It prints "codec,count"
        // with no section name, so a good MP4 yields exactly "h264,150" and a newline.
        return runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                           "stream=codec_name,nb_read_frames", "-of", "csv=p=0", (out / name).string()},
                          session->environment(), 60s);
    };
    const ProgramResult mp4 = probe("clip.mp4");
    EXPECT_EQ(mp4.status, 0);
    EXPECT_EQ(mp4.output, "h264," + std::to_string(kCompositionFrames) + "\n");
    const ProgramResult gif = probe("clip.gif");
    EXPECT_EQ(gif.status, 0);
    // rfind at position 0 is a starts-with test. Only the codec is checked for the GIF, not its
    // frame count.
    EXPECT_EQ(gif.output.rfind("gif,", 0), 0u) << gif.output;
    // Every GIF89a file starts with these six bytes.
    EXPECT_EQ(readFile((out / "clip.gif").string()).substr(0, 6), "GIF89a");
    // Nothing but the two results may remain in the output folder.
    EXPECT_EQ(filesIn(out), (std::vector<std::string>{"clip.gif", "clip.mp4"})) << "the export left its working files";
}

TEST_F(StudioFilesTest, AGifBesideTheVideoIsReplacedOnlyWhenTheUserSaysSo)
{
    writeProject(2.0);
    const std::string layer = writeSmallLayer();
    const std::filesystem::path out = folder / "out";
    std::filesystem::create_directories(out);
    const std::string gif = (out / "clip.gif").string();
    // A file in the GIF's place that is not a GIF, so it is easy to tell whether it was replaced.
    std::ofstream(gif) << "the user's own picture";
    ASSERT_NO_FATAL_FAILURE(launchWith({project, "--layer", layer}, "Vorlane Studio - project.json"));

    // Cancel (Escape): nothing is made and the GIF is as it was.
    ASSERT_NO_FATAL_FAILURE(chooseFromFileMenu(kMenuExportVideo, "Export a video"));
    ASSERT_NO_FATAL_FAILURE(typePathInto("Export a video", (out / "clip.mp4").string()));
    // The question mark is escaped because the title is matched as a pattern.
    ASSERT_TRUE(answer("Replace the GIF\\?", "Escape"));
    // Gives an export that was started wrongly time to write something before the folder is
    // checked.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(readFile(gif), "the user's own picture");
    EXPECT_EQ(filesIn(out), (std::vector<std::string>{"clip.gif"}));

    // Replace (Return): the video and a new GIF.
    ASSERT_NO_FATAL_FAILURE(chooseFromFileMenu(kMenuExportVideo, "Export a video"));
    ASSERT_NO_FATAL_FAILURE(typePathInto("Export a video", (out / "clip.mp4").string()));
    // The prompt is focused first so that Return reaches it and not the main window.
    focus(waitForWindow("Replace the GIF\\?"));
    xdotool({"key", "Return"});
    ASSERT_NO_FATAL_FAILURE(waitForExport("Export finished"));
    // The placeholder text was replaced by a real GIF.
    EXPECT_EQ(readFile(gif).substr(0, 6), "GIF89a");
    EXPECT_EQ(filesIn(out), (std::vector<std::string>{"clip.gif", "clip.mp4"}));
}

// Whether a child of this process runs this program.
bool childRuns(pid_t parent, const std::string& program)
{
    // Reads each /proc/<pid>/stat as pid, "(name)", state and parent pid. Entries that do not
    // parse as those four fields are skipped. The name field is the kernel's short command name.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::istringstream stat(readFile((entry.path() / "stat").string()));
        std::string pid, name, state;
        pid_t ppid = 0;
        if (stat >> pid >> name >> state >> ppid && ppid == parent && name == "(" + program + ")")
            return true;
    }
    return false;
}

TEST_F(StudioFilesTest, CancellingAVideoExportLeavesNoVideo)
{
    struct Case {
        const char* when;
        // When true, cancelling waits until ffmpeg runs as a child of the studio, so it lands
        // during encoding and not during rendering.
        bool waitForFfmpeg;
        const char* message;
    };
    const Case cases[] = {
        {"while the frames are rendered", false, "Export cancelled after"},
        {"while ffmpeg encodes", true, "Export cancelled while ffmpeg encoded the video"},
    };
    writeProject();
    const std::filesystem::path out = folder / "out";
    std::filesystem::create_directories(out);
    ASSERT_NO_FATAL_FAILURE(launch()); // the built-in 1280 x 720 layer: an export that takes a while
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ASSERT_NO_FATAL_FAILURE(chooseFromFileMenu(kMenuExportVideo, "Export a video"));
        ASSERT_NO_FATAL_FAILURE(typePathInto("Export a video", (out / "clip.mp4").string()));
        // The export window must be up before its Cancel button can be clicked.
        ASSERT_FALSE(waitForWindow("Exporting video").empty());
        // If ffmpeg never appears within 60 seconds, the cancel is clicked anyway, and the
        // expected message then decides the case.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (c.waitForFfmpeg && !childRuns(studio->id(), "ffmpeg") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        ASSERT_NO_FATAL_FAILURE(clickIn("Exporting video", kExportCancelX, kExportCancelY));
        ASSERT_NO_FATAL_FAILURE(waitForExport("Export stopped"));
        // Each stage reports its own message, which shows that the cancel landed in the intended
        // phase.
        EXPECT_NE(studioLog().find(c.message), std::string::npos) << studioLog();
        // The folder must be empty: no video and no leftover working files.
        EXPECT_EQ(filesIn(out), std::vector<std::string>{});
    }
}

TEST_F(StudioFilesTest, OpenRecentListsAProjectSavedInAnEarlierSession)
{
    // Save As below records other.json in the recent list, which lives in the session's home.
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    const std::string other = (folder / "other.json").string();
    key("ctrl+shift+s");
    ASSERT_NO_FATAL_FAILURE(typePathInto("Save the project as", other));
    ASSERT_FALSE(waitForWindow("^Vorlane Studio - other.json$").empty()) << title();
    key("ctrl+q");
    // The session must have ended fully, so the second launch reads the list as it was saved.
    ASSERT_TRUE(studioEnded());

    // A new session with the same home: the last saved file is the first in the list.
    ASSERT_NO_FATAL_FAILURE(launchWith({}, "^Vorlane Studio - Untitled$"));
    // Opens the recent submenu from the File menu and clicks its first item at kRecentFirstX,
    // level with the submenu's own row.
    ASSERT_NO_FATAL_FAILURE(chooseFromFileMenu(kMenuOpenRecent, "^Vorlane Studio - other.json$", kRecentFirstX));
    EXPECT_FALSE(waitForWindow("^Vorlane Studio - other.json$").empty()) << title();
}

} // namespace
} // namespace vorlane::studio::test
