// The studio's exports as a person runs them: every frame as the command line renders it, a video
// (MP4 and GIF) ffmpeg can read, the questions before files are replaced, and Cancel in the progress
// window leaving nothing of the export behind.
#include "studio_window_fixture.h"

#include "build_paths.h"
#include "media/frame_names.h"
#include "media/png_file.h"
#include "project_file.h"
#include "studio_commands.h"

#include <unistd.h>

#include <fstream>
#include <regex>

namespace vorlane::studio::test {
namespace {

namespace fs = std::filesystem;

// The composition the studio exports: 5 seconds at 30 frames a second.
constexpr double kFps = 30.0;
constexpr int kFrames = 150;
// How long an export may take on a busy machine before the test gives up on it.
constexpr auto kExportDeadline = 100s;

// Whether a PNG file is anywhere under the folder.
bool holdsAFrame(const fs::path& folder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".png")
            return true;
    return false;
}

// Whether ffmpeg runs (or has ended, not yet reaped) as a child of this process.
bool ffmpegRuns()
{
    std::error_code error; // a process may end while the list is read
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        std::ifstream stat(it->path() / "stat");
        std::string pid, name, state;
        pid_t parent = 0;
        if (stat >> pid >> name >> state >> parent && parent == ::getpid() && name == "(ffmpeg)")
            return true;
    }
    return false;
}

class Export : public StudioWindowInProcess {
protected:
    // The studio on a project with a small layer and a composition as small: its frames export in
    // moments.
    void openSmall(const std::string& project)
    {
        ASSERT_NO_FATAL_FAILURE(openStudioOn(project, sim::makeDefaultLayer(64, 36)));
        sim::Composition small = document->composition();
        small.width = 64;
        small.height = 36;
        document->setComposition(small);
        window->content().compositionChanged();
    }

    // The export's file dialog, with the path chosen in it.
    void exportTo(juce::CommandID command, const fs::path& target)
    {
        ASSERT_TRUE(invoke(command));
        chooseIn(command == kExportFrames ? "Export the frames" : "Export a video", target);
    }

    // The message of the alert that says how the export ended (with this title), once closed.
    juce::String outcome(const juce::String& title)
    {
        juce::Component* alert = waitForDialog(title, kExportDeadline);
        if (alert == nullptr)
            return "no \"" + title + "\" alert" + (dialog() != nullptr ? ", but " + dialog()->getName() : "");
        const juce::String message = alert->getDescription();
        EXPECT_TRUE(clickInDialog("OK"));
        EXPECT_TRUE(runUntil([] { return dialog() == nullptr; }));
        return message;
    }

    // A question answered Cancel: the dialogs go and nothing starts.
    void cancelQuestion(const juce::String& title)
    {
        ASSERT_NE(waitForDialog(title), nullptr);
        ASSERT_TRUE(clickInDialog("Cancel"));
        ASSERT_TRUE(runUntil([] { return dialog() == nullptr; }));
        runFor(200ms); // what Replace would have started
        EXPECT_EQ(dialog(), nullptr) << dialog()->getName();
    }

    // What ffprobe reads of the file's first video stream: "codec,frames".
    std::string probe(const fs::path& file)
    {
        const ProgramResult probed =
            run({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                 "stream=codec_name,nb_read_frames", "-of", "csv=p=0", file.string()});
        return probed.status == 0 ? probed.output : "ffprobe failed: " + probed.output;
    }
};

TEST_F(Export, ExportFramesWritesEveryFrameAsTheCommandLineRendersIt)
{
    const std::string project = writeProject("project.json", 2.0);
    const std::string layer = (folder / "small.png").string();
    sim::writeLayerPng(layer, sim::makeDefaultLayer(64, 36));
    openStudioOn(project);
    ASSERT_TRUE(invoke(kOpenLayerImage));
    ASSERT_NO_FATAL_FAILURE(chooseIn("Open a layer image", layer));
    ASSERT_TRUE(runUntil([this] { return document->layer().width() == 64; })) << "the layer did not open";

    const fs::path frames = folder / "frames";
    ASSERT_NO_FATAL_FAILURE(exportTo(kExportFrames, frames));
    const juce::String finished = outcome("Export finished");
    EXPECT_TRUE(finished.contains("Wrote 150 frames into " + frames.string())) << finished;
    const auto written = filesIn(frames);

    // As the command line renders the project and the layer: the project opened in a host of its
    // own at the composition's frame rate, each frame rendered at its time and written as PNG.
    sim::Host host(vorlane::test::kModulePath);
    sim::Instance& instance = sim::openProject(host, project);
    instance.setFrameRate(kFps);
    sim::Layer input = sim::readLayerPng(layer);
    sim::Layer output(input.width(), input.height());
    const fs::path rendered = folder / "rendered";
    fs::create_directories(rendered);
    ASSERT_EQ(written.size(), static_cast<size_t>(kFrames));
    for (int frame = 0; frame < kFrames; ++frame) {
        ASSERT_EQ(instance.render(frame / kFps, input, output).code, PF_Err_NONE) << frame;
        sim::writeLayerPng((rendered / sim::frameFileName(frame)).string(), output);
        const auto exported = written.find(sim::frameFileName(frame));
        ASSERT_NE(exported, written.end()) << sim::frameFileName(frame) << " is missing";
        ASSERT_TRUE(exported->second == readFile(rendered / sim::frameFileName(frame)))
            << sim::frameFileName(frame) << " differs";
    }
}

TEST_F(Export, ExportingIntoAFolderHoldingFramesAsksFirstAndCancelLeavesItUntouched)
{
    ASSERT_NO_FATAL_FAILURE(openSmall(writeProject("project.json")));
    const fs::path frames = folder / "frames";
    fs::create_directories(frames);
    std::ofstream(frames / "frame_0000.png") << "the user's first frame";
    std::ofstream(frames / "frame_0001.png") << "the user's second frame";
    std::ofstream(frames / "notes.txt") << "the user's notes";
    const auto before = filesIn(frames);

    ASSERT_NO_FATAL_FAILURE(exportTo(kExportFrames, frames));
    juce::Component* question = waitForDialog("Replace the frames?");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->getDescription().contains("already holds 2 frames")) << question->getDescription();
    ASSERT_NO_FATAL_FAILURE(cancelQuestion("Replace the frames?"));
    EXPECT_TRUE(filesIn(frames) == before) << "the folder changed";

    ASSERT_NO_FATAL_FAILURE(exportTo(kExportFrames, frames));
    ASSERT_NE(waitForDialog("Replace the frames?"), nullptr);
    ASSERT_TRUE(clickInDialog("Replace"));
    const juce::String finished = outcome("Export finished");
    EXPECT_TRUE(finished.contains("Wrote 150 frames")) << finished;
    const auto after = filesIn(frames);
    EXPECT_EQ(after.size(), static_cast<size_t>(kFrames) + 1) << "the frames and the notes, nothing else";
    EXPECT_EQ(after.at("notes.txt"), "the user's notes");
    EXPECT_EQ(after.at("frame_0000.png").substr(1, 3), "PNG");
}

TEST_F(Export, CancellingAFramesExportRemovesTheFramesItWrote)
{
    const struct {
        const char* folder;
        int ownFrames; // the user's frames there before, replaced with their consent
        const char* putBack;
    } cases[] = {
        {"new", 0, ""},
        {"own", 2, " The 2 files they had replaced were put back."},
    };
    openStudioOn(writeProject("project.json")); // the built-in 1280 x 720 layer: an export that takes a while
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path frames = folder / c.folder;
        for (int frame = 0; frame < c.ownFrames; ++frame) {
            fs::create_directories(frames);
            std::ofstream(frames / sim::frameFileName(frame)) << "the user's frame " << frame;
        }
        const auto before = filesIn(frames);
        ASSERT_NO_FATAL_FAILURE(exportTo(kExportFrames, frames));
        if (c.ownFrames > 0) {
            ASSERT_NE(waitForDialog("Replace the frames?"), nullptr);
            ASSERT_TRUE(clickInDialog("Replace"));
        }
        ASSERT_NE(waitForDialog("Exporting frames"), nullptr);
        ASSERT_TRUE(runUntil([&] { return fs::exists(frames / sim::frameFileName(c.ownFrames)); }, kExportDeadline))
            << "the export wrote no frame of its own";
        ASSERT_TRUE(clickInDialog("Cancel"));
        const juce::String message = outcome("Export stopped");
        EXPECT_TRUE(
            std::regex_search(message.toStdString(), std::regex(R"(Export cancelled: the (1 frame it had )"
                                                                R"(written was|\d+ frames it had written were))")))
            << message;
        EXPECT_TRUE(message.endsWith(" removed." + juce::String(c.putBack))) << message;
        EXPECT_TRUE(filesIn(frames) == before) << "the folder is not as it was";
        EXPECT_EQ(fs::exists(frames), c.ownFrames > 0) << "the folder made for the export stayed";
    }
}

TEST_F(Export, ExportVideoWritesAPlayableMp4AndAGif)
{
    ASSERT_NO_FATAL_FAILURE(openSmall(writeProject("project.json", 2.0)));
    const fs::path out = folder / "out";
    fs::create_directories(out);
    ASSERT_NO_FATAL_FAILURE(exportTo(kExportVideo, out / "clip.mp4"));
    const juce::String finished = outcome("Export finished");
    EXPECT_TRUE(finished.contains("Wrote " + (out / "clip.mp4").string())) << finished;
    EXPECT_EQ(probe(out / "clip.mp4"), "h264," + std::to_string(kFrames) + "\n");
    EXPECT_EQ(probe(out / "clip.gif").rfind("gif,", 0), 0u) << probe(out / "clip.gif");
    const auto files = filesIn(out);
    EXPECT_EQ(files.size(), 2u) << "the export left its working files";
    EXPECT_EQ(files.count("clip.gif"), 1u);
    EXPECT_EQ(files.count("clip.mp4"), 1u);
}

TEST_F(Export, AGifBesideTheVideoIsReplacedOnlyWhenTheUserSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(openSmall(writeProject("project.json")));
    const fs::path out = folder / "out";
    fs::create_directories(out);
    std::ofstream(out / "clip.gif") << "the user's own picture";
    const auto before = filesIn(out);

    ASSERT_NO_FATAL_FAILURE(exportTo(kExportVideo, out / "clip.mp4"));
    ASSERT_NO_FATAL_FAILURE(cancelQuestion("Replace the GIF?"));
    EXPECT_TRUE(filesIn(out) == before) << "the folder changed";

    ASSERT_NO_FATAL_FAILURE(exportTo(kExportVideo, out / "clip.mp4"));
    ASSERT_NE(waitForDialog("Replace the GIF?"), nullptr);
    ASSERT_TRUE(clickInDialog("Replace"));
    const juce::String finished = outcome("Export finished");
    EXPECT_TRUE(finished.startsWith("Export finished. Wrote ")) << finished;
    const auto after = filesIn(out);
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at("clip.gif").substr(0, 6), "GIF89a");
    EXPECT_EQ(after.count("clip.mp4"), 1u);
}

// With a work area, both exports render its frames only: the frames under their numbers in the
// composition, the video from its first frame.
TEST_F(Export, AWorkAreaIsWhatTheExportsRender)
{
    ASSERT_NO_FATAL_FAILURE(openSmall(writeProject("project.json", 2.0)));
    window->content().seek(30);
    ASSERT_TRUE(invoke(kSetWorkAreaStart));
    window->content().seek(59);
    ASSERT_TRUE(invoke(kSetWorkAreaEnd));

    const fs::path frames = folder / "frames";
    ASSERT_NO_FATAL_FAILURE(exportTo(kExportFrames, frames));
    const juce::String finished = outcome("Export finished");
    EXPECT_TRUE(finished.contains("Wrote 30 frames into " + frames.string() + ": frame_0030.png to frame_0059.png."))
        << finished;
    const auto written = filesIn(frames);
    EXPECT_EQ(written.size(), 30u);
    EXPECT_EQ(written.begin()->first, "frame_0030.png");
    EXPECT_EQ(written.rbegin()->first, "frame_0059.png");

    const fs::path out = folder / "out";
    fs::create_directories(out);
    ASSERT_NO_FATAL_FAILURE(exportTo(kExportVideo, out / "clip.mp4"));
    const juce::String made = outcome("Export finished");
    EXPECT_TRUE(made.contains("Wrote " + (out / "clip.mp4").string())) << made;
    EXPECT_EQ(probe(out / "clip.mp4"), "h264,30\n");

    // Another work area into the same folder: asked about the frames of the same names only, and
    // the others stay.
    window->content().seek(79);
    ASSERT_TRUE(invoke(kSetWorkAreaEnd));
    window->content().seek(50);
    ASSERT_TRUE(invoke(kSetWorkAreaStart));
    ASSERT_NO_FATAL_FAILURE(exportTo(kExportFrames, frames));
    juce::Component* question = waitForDialog("Replace the frames?");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->getDescription().contains("already holds 10 frames under the names the export writes"))
        << question->getDescription();
    ASSERT_TRUE(clickInDialog("Replace"));
    EXPECT_TRUE(outcome("Export finished").contains("frame_0050.png to frame_0079.png"));
    EXPECT_EQ(filesIn(frames).size(), 50u) << "frames 30 to 79";
}

struct CancelMoment {
    const char* name;
    bool (*reached)(const fs::path& out);
    const char* message;
};

class CancellingAVideoExport : public Export, public ::testing::WithParamInterface<CancelMoment> {};

TEST_P(CancellingAVideoExport, LeavesNoVideoAndNoWorkingFolder)
{
    openStudioOn(writeProject("project.json")); // the built-in 1280 x 720 layer: an export that takes a while
    const fs::path out = folder / "out";
    fs::create_directories(out);
    ASSERT_NO_FATAL_FAILURE(exportTo(kExportVideo, out / "clip.mp4"));
    ASSERT_NE(waitForDialog("Exporting video"), nullptr);
    ASSERT_TRUE(runUntil([&] { return GetParam().reached(out); }, kExportDeadline)) << "never " << GetParam().name;
    ASSERT_TRUE(clickInDialog("Cancel"));
    const juce::String message = outcome("Export stopped");
    EXPECT_TRUE(message.contains(GetParam().message)) << message;
    EXPECT_TRUE(filesIn(out).empty()) << filesIn(out).begin()->first;
    EXPECT_FALSE(ffmpegRuns()) << "ffmpeg was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    AtEachStage, CancellingAVideoExport,
    ::testing::Values(CancelMoment{"WhileTheFramesRender", [](const fs::path& out) { return holdsAFrame(out); },
                                   "Export cancelled after "},
                      CancelMoment{"WhileFfmpegEncodes", [](const fs::path&) { return ffmpegRuns(); },
                                   "Export cancelled while ffmpeg encoded the video"}),
    [](const ::testing::TestParamInfo<CancelMoment>& moment) { return std::string(moment.param.name); });

} // namespace
} // namespace vorlane::studio::test
