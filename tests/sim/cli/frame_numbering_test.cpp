// render numbers its frames from 0, from --start-number, or by their place in the composition
// (--composition-numbers), so that a long render split into ranges, each rendered apart, joins into
// the one sequence a single run makes.
#include "cli_fixture.h"
#include "media/frame_names.h"

#include <map>

namespace vorlane::sim {
namespace {

// The files in the folder by name, with their bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    // std::map keeps the names sorted, so comparisons do not depend on the order the directory
    // lists them in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

// The names come in byte order, so frame_10000.png sorts before frame_9999.png, as the expected
// lists below are written.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : filesIn(folder))
        names.push_back(name);
    return names;
}

// At 10 fps, each 2 s half gives 20 frames: 0 to 19, and round(2 x 10) = 20 to 39 with
// --composition-numbers. Together they must equal the 40 frames of one 4 s run, by name and by
// bytes.
TEST_F(CliTest, RangesRenderedApartWithCompositionNumbersJoinIntoTheWholeRun)
{
    // The same size, seed and rate in every run, so frames at the same time can match byte for
    // byte.
    const std::string scene = "render --size 32x18 --seed 42 --fps 10 ";
    for (const char* range : {"--start 0 --duration 2", "--start 2 --duration 2"}) {
        const SimRun part = sim(scene + range + " --composition-numbers --out parts");
        ASSERT_EQ(part.status, 0) << range << ": " << part.err;
    }
    const SimRun whole = sim(scene + "--start 0 --duration 4 --out whole");
    ASSERT_EQ(whole.status, 0) << whole.err;

    const auto joined = filesIn(folder / "parts");
    const auto expected = filesIn(folder / "whole");
    ASSERT_EQ(expected.size(), 40u);
    ASSERT_EQ(namesIn(folder / "parts"), namesIn(folder / "whole"));
    for (const auto& [name, bytes] : expected)
        EXPECT_TRUE(joined.at(name) == bytes) << name << " differs from the whole run's";
}

// Each case renders 0.1 s into a fresh folder and expects three frames. --start 2 with
// --composition-numbers gives round(2 x 30) = 60, the same as --start-number 60, so the rate is 30
// fps when none is given.
TEST_F(CliTest, FramesAreNumberedAsAsked)
{
    const struct {
        const char* options;
        std::vector<std::string> names;
    } cases[] = {
        {"", {"frame_0000.png", "frame_0001.png", "frame_0002.png"}},
        {"--start 2", {"frame_0000.png", "frame_0001.png", "frame_0002.png"}},
        {"--start-number 60", {"frame_0060.png", "frame_0061.png", "frame_0062.png"}},
        {"--start 2 --composition-numbers", {"frame_0060.png", "frame_0061.png", "frame_0062.png"}},
        // Round(time x fps): 0.02 s at 30 fps is 0.6, the composition's frame 1.
        {"--start 0.02 --composition-numbers", {"frame_0001.png", "frame_0002.png", "frame_0003.png"}},
        // Past 9999 with more digits, as ffmpeg reads frame_%04d.png.
        {"--start-number 9999", {"frame_10000.png", "frame_10001.png", "frame_9999.png"}},
        {"--start-number 2147483645", {"frame_2147483645.png", "frame_2147483646.png", "frame_2147483647.png"}},
    };
    for (const auto& c : cases) {
        // Cleared between cases: render leaves files under other numbers alone, so frames from an
        // earlier case would still be there.
        fs::remove_all(folder / "out");
        const SimRun run = sim(std::string("render --size 8x8 --duration 0.1 --out out ") + c.options);
        ASSERT_EQ(run.status, 0) << c.options << ": " << run.err;
        EXPECT_EQ(namesIn(folder / "out"), c.names) << c.options;
        EXPECT_EQ(framesIn((folder / "out").string()), 3) << c.options;
    }
}

// With --start-number 60, render writes 60 to 62. frame_0061.png falls in that range and is
// overwritten. 0000, 0099 and the name without a number lie outside it and must keep their bytes.
TEST_F(CliTest, RenderLeavesFramesUnderOtherNumbersAlone)
{
    fs::create_directories(folder / "out");
    for (const char* name : {"frame_0000.png", "frame_0061.png", "frame_0099.png", "frame_final_edit.png"})
        write(std::string("out/") + name, "the user's");
    const SimRun run = sim("render --size 8x8 --duration 0.1 --start-number 60 --out out");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto files = filesIn(folder / "out");
    EXPECT_EQ(namesIn(folder / "out"),
              (std::vector<std::string>{"frame_0000.png", "frame_0060.png", "frame_0061.png", "frame_0062.png",
                                        "frame_0099.png", "frame_final_edit.png"}));
    for (const char* kept : {"frame_0000.png", "frame_0099.png", "frame_final_edit.png"})
        EXPECT_EQ(files.at(kept), "the user's") << kept;
    // A PNG file starts with one byte and then the letters PNG, so the overwritten file is now a
    // real picture.
    EXPECT_EQ(files.at("frame_0061.png").substr(1, 3), "PNG");
}

// 0.1 s at 30 fps from 2147483647 would number frames up to 2147483649, past the largest int. A
// start of -1 s with composition numbers gives round(-1 x 30) = -30.
TEST_F(CliTest, FrameNumbersThatCannotBeAreRefused)
{
    const struct {
        const char* arguments;
        const char* mentions;
    } cases[] = {
        {"render --start-number -1", "--start-number: must be a whole number from 0 to 2147483647, not \"-1\""},
        {"render --start-number 2147483648", "--start-number: must be a whole number from 0 to 2147483647"},
        {"render --start-number 18446744073709551617", "--start-number: must be a whole number from 0 to 2147483647"},
        {"render --start-number 1.5", "--start-number: must be a whole number"},
        {"render --start-number 0x10", "--start-number: must be a whole number"},
        {"render --start-number 2147483647 --duration 0.1",
         "the last frame would be numbered 2147483649, past the largest frame number (2147483647)"},
        {"render --start -1 --composition-numbers",
         "--composition-numbers: the first frame, at -1 s, would be numbered -30; frames are numbered from 0"},
        {"render --composition-numbers --start-number 5", "--start-number excludes --composition-numbers"},
        // The demo numbers its own frames from 0, for its videos.
        {"demo --start-number 5", "--start-number"},
        {"demo --composition-numbers", "--composition-numbers"},
    };
    for (const auto& c : cases)
        expectInputError(c.arguments + std::string(" --size 8x8 --out out"), c.mentions);
    // No refused case may create the out folder.
    EXPECT_FALSE(fs::exists(folder / "out"));
}

TEST_F(CliTest, RenderHelpShowsTheNumberingOptions)
{
    const SimRun help = sim("render --help");
    ASSERT_EQ(help.status, 0) << help.err;
    for (const char* text : {"--start-number", "--composition-numbers", "--composition-numbers --out out"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
    // Demo numbers its own frames, so its help must not offer --start-number.
    EXPECT_EQ(sim("demo --help").out.find("--start-number"), std::string::npos);
}

} // namespace
} // namespace vorlane::sim
