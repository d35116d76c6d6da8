// The demo's videos: frames of any shape make an MP4 and a GIF that fit their boxes, and a video
// that could not be made is reported and leaves nothing of it behind, and the old video as it was.
#include "cli_fixture.h"

#include <unistd.h>

namespace vorlane::sim {
namespace {

bool ffmpegInstalled()
{
    const std::string found = "command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1";
    return vorlane::test::runShell(found).status == 0;
}

// "WIDTHxHEIGHT" of the video's first stream, as ffprobe reads it.
std::string videoSize(const fs::path& video)
{
    const vorlane::test::ProgramResult probed =
        vorlane::test::runProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                   "stream=width,height", "-of", "csv=s=x:p=0", video.string()},
                                  vorlane::test::currentEnvironment(), std::nullopt);
    if (probed.status != 0)
        return "unreadable";
    std::string size = probed.output;
    size.erase(size.find_last_not_of("\n") + 1);
    return size;
}

TEST_F(CliTest, DemoVideosOfExtremeShapesFitTheirBoxes)
{
    if (!ffmpegInstalled())
        GTEST_SKIP() << "ffmpeg is not installed";
    const struct {
        const char* size;
        const char* mp4;
        const char* gif;
    } cases[] = {
        {"8x2000", "4x1080", "2x480"},
        {"1001x1", "1002x2", "480x1"},
        {"3000x500", "1920x320", "480x80"},
        {"320x180", "320x180", "480x270"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const fs::path out = folder / c.size;
        const SimRun run = sim(std::string("demo --size ") + c.size + " --duration 0.2 --fps 10 --out " + c.size);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find("not made"), std::string::npos) << run.out;
        EXPECT_EQ(videoSize(out / "demo.mp4"), c.mp4);
        EXPECT_EQ(videoSize(out / "demo.gif"), c.gif);
    }
}

// A project's background shows behind the frames' transparency: the built-in layer's corners are
// clear, so the GIF's first pixel is the background's colour (blended in RGB, exactly).
TEST_F(CliTest, DemoVideosShowTheProjectsBackground)
{
    if (!ffmpegInstalled())
        GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_EQ(sim("save plain.json").status, 0);
    nlohmann::json project = nlohmann::json::parse(readFile(folder / "plain.json"));
    project["composition"] = {{"width", 64}, {"height", 36}, {"fps", 10}, {"duration", 0.2}, {"background", "#c03010"}};
    write("red.json", project.dump());
    const SimRun run = sim("demo --project red.json --out demo");
    ASSERT_EQ(run.status, 0) << run.err;
    const vorlane::test::ProgramResult corner =
        vorlane::test::runProgram({"ffmpeg", "-v", "error", "-i", (folder / "demo/demo.gif").string(), "-frames:v", "1",
                                   "-vf", "crop=1:1:0:0", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                                  vorlane::test::currentEnvironment(), std::nullopt);
    ASSERT_EQ(corner.status, 0);
    ASSERT_EQ(corner.output.size(), 3u);
    EXPECT_EQ(static_cast<uint8_t>(corner.output[0]), 0xc0);
    EXPECT_EQ(static_cast<uint8_t>(corner.output[1]), 0x30);
    EXPECT_EQ(static_cast<uint8_t>(corner.output[2]), 0x10);
}

TEST_F(CliTest, AVideoThatWasNotMadeIsReportedAndLeavesNoFile)
{
    // An ffmpeg that leaves an empty file where it was to write and fails.
    fs::create_directory(folder / "bin");
    write("bin/ffmpeg", "#!/bin/sh\nfor argument; do last=$argument; done\n: >\"$last\"\nexit 1\n");
    fs::permissions(folder / "bin/ffmpeg", fs::perms::owner_all);
    prefix = "PATH=\"$PWD/bin:$PATH\"";
    // The user's own files of the names the demo makes, or once made, stay as they are.
    fs::create_directory(folder / "made");
    write("made/demo.gif", "an older GIF");
    write("made/demo-palette.png", "the user's own palette");

    const SimRun run = sim("demo --size 64x36 --duration 0.2 --fps 10 --out made");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("the MP4 was not made (ffmpeg failed)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("the GIF was not made (ffmpeg failed)"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(folder / "made/demo.mp4"));
    EXPECT_EQ(readFile(folder / "made/demo.gif"), "an older GIF");
    EXPECT_EQ(readFile(folder / "made/demo-palette.png"), "the user's own palette");
    EXPECT_FALSE(temporaryFilesLeft(folder / "made"));
    EXPECT_TRUE(fs::exists(folder / "made/timeline.png"));
}

} // namespace
} // namespace vorlane::sim
