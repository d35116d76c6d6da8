// Stopping the video encoder: the ffmpeg run under way is killed at once and reaped, no other run
// starts, and no video is left.
#include "media/video_encoder.h"

#include "media/frame_names.h"
#include "media/png_file.h"
#include "read_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorlane::sim {
namespace {

namespace fs = std::filesystem;

// The programs this process's children run, running or ended and not yet reaped (their program is
// then unreadable: "").
std::vector<std::string> programsOfChildren()
{
    std::vector<std::string> programs;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        std::istringstream after(line.substr(line.rfind(')') + 1)); // the name may hold spaces
        char state = 0;
        pid_t parent = 0;
        if (!(after >> state >> parent) || parent != getpid())
            continue;
        std::error_code unreadable;
        programs.push_back(fs::read_symlink(entry.path() / "exe", unreadable).string());
    }
    return programs;
}

TEST(VideoEncoderStop, AStopKillsTheRunningFfmpegAtOnceAndLeavesNoVideo)
{
    const std::string realFfmpeg = findFfmpeg();
    if (realFfmpeg.empty())
        GTEST_SKIP() << "ffmpeg is not installed";
    struct Case {
        const char* what;
        std::string program;   // what the ffmpeg given to the encoder runs once it has started
        std::string arguments; // and with what
    };
    const Case cases[] = {
        // Frames read at their rate (-re), 2 a second: a run of five seconds.
        {"Debian's ffmpeg", fs::canonical(realFfmpeg).string(), "-re \"$@\""},
        {"an ffmpeg that would run for two minutes", fs::canonical("/bin/sleep").string(), "120"},
    };
    const vorlane::test::TempFolder temporary("vorlane_video_encoder_stop");
    const fs::path& folder = temporary.path();
    const fs::path frames = folder / "frames";
    fs::create_directories(frames);
    for (int frame = 0; frame < 10; ++frame)
        writeLayerPng((frames / frameFileName(frame)).string(), makeDefaultLayer(64, 36));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each run is counted in a log before the program takes the script's place.
        const fs::path ffmpeg = folder / "ffmpeg";
        const fs::path log = folder / "runs.log";
        fs::remove(log);
        std::ofstream(ffmpeg) << "#!/bin/sh\necho run >>'" << log.string() << "'\nexec '" << c.program << "' "
                              << c.arguments << "\n";
        fs::permissions(ffmpeg, fs::perms::owner_all);

        // Stop once the program runs: by then ffmpeg's first run is under way.
        const auto programRuns = [&c] {
            for (const std::string& program : programsOfChildren())
                if (program == c.program)
                    return true;
            return false;
        };
        const auto started = std::chrono::steady_clock::now();
        const std::vector<VideoFile> videos = encodeVideos(
            ffmpeg.string(), frames.string(), 2, 64, 36, frames.string(), [](int) {}, programRuns);

        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60)) << "the run went on to its end";
        EXPECT_TRUE(programsOfChildren().empty()) << "a child left running or not reaped";
        EXPECT_EQ(vorlane::test::readFile(log), "run\n") << "a run started after the stop";
        ASSERT_EQ(videos.size(), 2u);
        for (const VideoFile& video : videos)
            EXPECT_FALSE(video.made) << video.kind;
        size_t left = 0;
        for (const auto& entry : fs::directory_iterator(frames))
            left += entry.path().filename().string().rfind("frame_", 0) == 0 ? 0 : 1;
        EXPECT_EQ(left, 0u) << "the encoder left a file beside the frames";
    }
}

} // namespace
} // namespace vorlane::sim
