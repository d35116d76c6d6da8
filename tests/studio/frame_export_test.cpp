// Frames exported from a copy of the document on a thread of their own: the same bytes as the
// document's own instance renders, and a cancelled or failed export leaves the folder as it was.
#include "frame_export.h"

#include "build_paths.h"
#include "instance_state.h"
#include "media/frame_names.h"
#include "media/png_file.h"
#include "params/parameter_indices.h"
#include "read_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <thread>

namespace vorlane::studio {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using param::kAmplitude;
using param::kFrequency;
using param::kSeed;

using vorlane::test::readFile;

std::string pngBytes(const sim::Layer& layer)
{
    const std::vector<uint8_t> bytes = sim::encodeLayerPng(layer);
    return std::string(bytes.begin(), bytes.end());
}

// Every file and folder below a folder by its path from there, with a file's bytes.
using Contents = std::map<std::string, std::string>;

Contents contentsOf(const fs::path& root)
{
    Contents contents;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        contents[fs::relative(entry.path(), root).string()] =
            entry.is_directory() ? "(folder)" : readFile(entry.path());
    return contents;
}

// A folder an export is asked to write into, and what the user had there before.
struct FolderCase {
    const char* what;
    const char* target;                                         // from the case's own folder
    std::vector<std::pair<std::string, std::string>> userFiles; // a name ending in / is a folder
    int userFramesReplaced;
};

const FolderCase kFolderCases[] = {
    {"a folder it makes, in a folder it makes too", "new/frames", {}, 0},
    {"an empty folder of the user's", "frames", {{"frames/", ""}}, 0},
    {"a folder with the user's other files",
     "frames",
     {{"frames/notes.txt", "the user's notes"}, {"frames/clips/take.mp4", "a video"}},
     0},
    // Replaced only after the user said so; a cancel puts them back as they were.
    {"a folder with the user's own frames",
     "frames",
     {{"frames/frame_0000.png", "the user's first frame"},
      {"frames/frame_0001.png", "the user's second frame"},
      {"frames/frame_0500.png", "a frame beyond the export's"}},
     2},
};

class FrameExportTest : public ::testing::Test {
protected:
    // The case's own folder, holding the user's files.
    fs::path prepare(const FolderCase& c, int index) const
    {
        const fs::path root = folder / std::to_string(index);
        fs::create_directories(root);
        for (const auto& [name, text] : c.userFiles) {
            fs::create_directories((root / name).parent_path());
            if (name.back() != '/')
                std::ofstream(root / name) << text;
        }
        return root;
    }

    // Calls check with each folder case: the case's folder prepared, what it held and an export into
    // it from a new copy of the document.
    template <typename Check>
    void forEachFolderCase(Check check)
    {
        for (size_t i = 0; i < std::size(kFolderCases); ++i) {
            const FolderCase& c = kFolderCases[i];
            SCOPED_TRACE(c.what);
            const fs::path root = prepare(c, static_cast<int>(i));
            const Contents before = contentsOf(root);
            DocumentCopy copy(doc);
            FrameExport frames(copy, (root / c.target).string(), FrameExport::Numbering::InComposition);
            check(c, root, before, frames);
        }
    }

    vorlane::test::TempFolder temporary{"studio_frame_export"};
    const fs::path& folder = temporary.path();
    // A layer small enough for many frames a second.
    Document doc{vorlane::test::kModulePath, sim::makeDefaultLayer(64, 36)};
};

// Runs the export on a thread of its own and asks it to stop from this one once it has written
// three frames; the export waits in its report of the third until the stop has been asked for.
FrameExportResult stopAfterThreeFrames(FrameExport& frames)
{
    std::atomic<bool> stop{false};
    std::promise<void> reached, asked;
    std::future<void> reachedSoon = reached.get_future(), askedSoon = asked.get_future();
    FrameExportResult result;
    std::thread worker([&] {
        result = frames.run([&stop] { return stop.load(); },
                            [&](int written) {
                                if (written != 3)
                                    return;
                                reached.set_value();
                                askedSoon.wait_for(60s);
                            });
    });
    reachedSoon.wait_for(60s);
    stop = true;
    asked.set_value();
    worker.join();
    return result;
}

TEST_F(FrameExportTest, TheCopyRendersTheFramesTheDocumentsOwnInstanceRenders)
{
    // An edited document: numbers changed and a gradient stop dragged, so that its sequence data
    // differs from a new document's.
    doc.instance().setParam(kFrequency, sim::ParamValue::ofNumber(2.5));
    doc.instance().setParam(kAmplitude, sim::ParamValue::ofNumber(60));
    doc.instance().setParam(kSeed, sim::ParamValue::ofNumber(41));
    doc.panel().click(sim::PanelArea::Control, 12, 90, 1, false);
    doc.panel().drag(72, 90, true);
    const std::string state = captureState(doc.instance()).project;

    DocumentCopy copy(doc);
    FrameExport frames(copy, (folder / "frames").string(), FrameExport::Numbering::InComposition);
    FrameExportResult result;
    std::thread worker([&] { result = frames.run([] { return false; }, [](int) {}); });
    // Meanwhile the document renders on this thread with its own host.
    std::vector<std::string> expected;
    sim::Layer output(doc.layer().width(), doc.layer().height());
    for (int frame = 0; frame < doc.composition().frameCount(); ++frame) {
        ASSERT_EQ(doc.instance().render(frame / doc.composition().fps, doc.layer(), output).code, PF_Err_NONE);
        expected.push_back(pngBytes(output));
    }
    worker.join();

    ASSERT_EQ(result.ending, FrameExportResult::Ending::Finished) << result.error;
    EXPECT_EQ(result.written, 150);
    EXPECT_EQ(describeFrameExport(result, frames.range(), (folder / "frames").string()),
              "Wrote 150 frames into " + (folder / "frames").string() + ": frame_0000.png to frame_0149.png.");
    for (int frame = 0; frame < frames.frameCount(); ++frame)
        ASSERT_EQ(readFile(folder / "frames" / sim::frameFileName(frame)), expected[frame]) << "frame " << frame;
    EXPECT_EQ(contentsOf(folder).size(), 151u) << "the frames and their folder, nothing else";

    // The edits are in the frames: a new document's differ. Its seed is set, as a new one's is
    // random: two random seeds can give frame 10 the same 8-bit colour.
    Document fresh(vorlane::test::kModulePath, sim::makeDefaultLayer(64, 36));
    fresh.instance().setParam(kSeed, sim::ParamValue::ofNumber(7));
    ASSERT_EQ(fresh.instance().render(10 / fresh.composition().fps, fresh.layer(), output).code, PF_Err_NONE);
    EXPECT_NE(pngBytes(output), expected[10]);
    EXPECT_EQ(captureState(doc.instance()).project, state);
    EXPECT_TRUE(copy.instance().host().breaches().empty());
}

// With a work area, only its frames: numbered by their places in the composition for a frames
// export, from 0 for a video's; the work area is the one the document had when the copy was made.
TEST_F(FrameExportTest, AWorkAreaExportsItsFramesOnly)
{
    const struct {
        FrameExport::Numbering numbering;
        int firstNumber;
        const char* message;
    } cases[] = {
        {FrameExport::Numbering::InComposition, 30, ": frame_0030.png to frame_0034.png."},
        {FrameExport::Numbering::FromZero, 0, ": frame_0000.png to frame_0004.png."},
    };
    doc.setWorkArea(FrameSpan{30, 34});
    std::vector<std::string> expected;
    sim::Layer output(doc.layer().width(), doc.layer().height());
    for (int frame = 30; frame <= 34; ++frame) {
        ASSERT_EQ(doc.instance().render(frame / doc.composition().fps, doc.layer(), output).code, PF_Err_NONE);
        expected.push_back(pngBytes(output));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstNumber);
        const fs::path into = folder / std::to_string(c.firstNumber);
        DocumentCopy copy(doc);
        doc.setWorkArea(std::nullopt); // too late for the copy
        FrameExport frames(copy, into.string(), c.numbering);
        doc.setWorkArea(FrameSpan{30, 34});
        const FrameExportResult result = frames.run([] { return false; }, [](int) {});

        ASSERT_EQ(result.ending, FrameExportResult::Ending::Finished) << result.error;
        EXPECT_EQ(describeFrameExport(result, frames.range(), into.string()),
                  "Wrote 5 frames into " + into.string() + c.message);
        const Contents written = contentsOf(into);
        ASSERT_EQ(written.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(written.count(sim::frameFileName(c.firstNumber + i)) == 1 &&
                        written.at(sim::frameFileName(c.firstNumber + i)) == expected[static_cast<size_t>(i)])
                << "frame " << 30 + i;
    }
}

TEST_F(FrameExportTest, ACancelFromAnotherThreadStopsBeforeTheNextFrameAndLeavesTheFolderAsItWas)
{
    forEachFolderCase([](const FolderCase& c, const fs::path& root, const Contents& before, FrameExport& frames) {
        const FrameExportResult result = stopAfterThreeFrames(frames);

        ASSERT_EQ(result.ending, FrameExportResult::Ending::Stopped) << result.error;
        EXPECT_EQ(result.written, 3);
        EXPECT_EQ(contentsOf(root), before);
        EXPECT_EQ(result.putBack, c.userFramesReplaced);
        EXPECT_EQ(describeFrameExport(result, frames.range(), c.target),
                  "Export cancelled: the 3 frames it had written were removed." +
                      (c.userFramesReplaced > 0 ? " The 2 files they had replaced were put back." : std::string()));
    });
}

TEST_F(FrameExportTest, AFinishedExportReplacesTheFramesItWritesAndNothingElse)
{
    forEachFolderCase([](const FolderCase& c, const fs::path& root, const Contents& before, FrameExport& frames) {
        const FrameExportResult result = frames.run([] { return false; }, [](int) {});

        ASSERT_EQ(result.ending, FrameExportResult::Ending::Finished) << result.error;
        Contents expected = before;
        expected[c.target] = "(folder)";
        if (fs::path(c.target).has_parent_path())
            expected[fs::path(c.target).parent_path().string()] = "(folder)";
        const auto after = contentsOf(root);
        for (int frame = 0; frame < frames.frameCount(); ++frame) {
            const std::string name = (fs::path(c.target) / sim::frameFileName(frame)).string();
            ASSERT_EQ(after.count(name), 1u) << name;
            expected[name] = after.at(name);
            EXPECT_EQ(after.at(name).substr(1, 3), "PNG") << name;
        }
        EXPECT_EQ(after, expected) << "the user's other files as they were, and no working files left";
    });
}

TEST_F(FrameExportTest, AFailureSaysWhyAndLeavesTheFolderAsItWas)
{
    struct Case {
        FolderCase setup; // the case's folder is named after its place in the table
        int failAfter;    // frames written before the effect fails a render; -1: it never does
        std::string message;
        std::function<void(const fs::path& root)> alsoPrepare = {};
    };
    const std::vector<std::pair<std::string, std::string>> aFile = {{"taken.txt", "the user's file"}};
    const Case cases[] = {
        {kFolderCases[3], 2,
         "Export failed: the effect failed to render frame 2 (code 7777). The 2 frames it had written were "
         "removed. The 2 files they had replaced were put back."},
        {{"the folder is a file of the user's", "taken.txt", aFile, 0},
         -1,
         "Export failed: cannot write into the folder " + (folder / "1/taken.txt").string() +
             ": it is a file, not a folder."},
        {{"the folder would be in a file", "taken.txt/frames", aFile, 0},
         -1,
         "Export failed: cannot write into the folder " + (folder / "2/taken.txt").string() +
             ": it is a file, not a folder."},
        {{"a frame's name is a link", "frames", {{"frames/notes.txt", "the user's notes"}}, 0},
         -1,
         "Export failed: cannot write " + (folder / "3/frames/frame_0000.png").string() +
             ": it is a symbolic link, which is neither written through nor replaced.",
         [](const fs::path& root) { fs::create_symlink("notes.txt", root / "frames/frame_0000.png"); }},
        {{"the folder is read-only", "frames", {{"frames/", ""}}, 0},
         -1,
         "Export failed: cannot write into the folder " + (folder / "4/frames").string() + ": it is read-only.",
         [](const fs::path& root) { fs::permissions(root / "frames", fs::perms::owner_read | fs::perms::owner_exec); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.setup.what);
        const fs::path root = prepare(c.setup, static_cast<int>(i));
        if (c.alsoPrepare)
            c.alsoPrepare(root);
        const auto before = contentsOf(root);

        DocumentCopy copy(doc);
        FrameExport frames(copy, (root / c.setup.target).string(), FrameExport::Numbering::InComposition);
        const FrameExportResult result =
            frames.run([] { return false; },
                       [&copy, &c](int written) {
                           if (written == c.failAfter)
                               copy.instance().host().faults().failCall("PF Iterate8 Suite/iterate", 1, 7777);
                       });

        EXPECT_EQ(result.ending, FrameExportResult::Ending::Failed);
        EXPECT_EQ(describeFrameExport(result, frames.range(), c.setup.target), c.message);
        EXPECT_EQ(contentsOf(root), before);
    }
}

} // namespace
} // namespace vorlane::studio
