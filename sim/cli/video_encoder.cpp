#include "video_encoder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace vorlane::sim::cli {

std::string findFfmpeg()
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/ffmpeg";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool runFfmpeg(const std::string& ffmpeg, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {ffmpeg, "-nostdin", "-y", "-loglevel", "error"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, ffmpeg.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string patternLiteral(const std::string& folder)
{
    std::string literal;
    for (const char c : folder)
        literal += c == '%' ? std::string("%%") : std::string(1, c);
    return literal;
}

std::vector<std::string> encodeVideos(const std::string& ffmpeg, const std::string& framesFolder, double fps,
                                      int width, int height, const std::string& outFolder,
                                      const std::function<void(int)>& onRunDone)
{
    const std::string rate = std::to_string(fps);
    const std::string frames = patternLiteral(framesFolder) + "/frame_%04d.png";
    std::vector<std::string> written;

    // Each run stays near 100 MB resident: one decoder thread (every frame thread holds a decoded frame)
    // and no filter slice threads, which buy little on a small machine.
    const std::vector<std::string> input = {"-filter_complex_threads", "1", "-threads", "1",
                                            "-framerate", rate, "-i", frames};
    const auto withInput = [&input](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), input.begin(), input.end());
        return arguments;
    };

    // x264's defaults hold ~40 look-ahead frames, b-frames and three references in each of several
    // frame threads (~300 MB at 720p). One thread, no look-ahead, no b-frames and one reference make
    // a somewhat larger file at the same crf, with no visible loss.
    const std::string mp4 = outFolder + "/demo.mp4";
    const std::string background =
        "color=c=0x202020:s=" + std::to_string(width) + "x" + std::to_string(height) + ":r=" + rate + "[bg];";
    if (runFfmpeg(ffmpeg, withInput({"-filter_complex", background + "[bg][0:v]overlay=shortest=1,format=yuv420p",
                                     "-c:v", "libx264", "-crf", "18", "-x264-params",
                                     "threads=1:rc-lookahead=0:bframes=0:ref=1", "-movflags", "+faststart", mp4})))
        written.push_back(mp4);
    onRunDone(1);

    // The GIF halves the rate and scales before the overlay, so little is left to blend, and blends in
    // RGB so the background stays exactly 0x202020 (through YUV it drifted and got dithered). A first
    // run makes the palette and a second uses it: in one run, every frame waits until the palette exists.
    const int gifWidth = 480;
    const int gifHeight = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * gifWidth / width)));
    const std::string gifSize = std::to_string(gifWidth) + "x" + std::to_string(gifHeight);
    const std::string gifFrames = "color=c=0x202020:s=" + gifSize + ":r=15[bg];[0:v]fps=15,scale=" +
                                  std::to_string(gifWidth) + ":" + std::to_string(gifHeight) +
                                  ":flags=lanczos[fg];[bg][fg]overlay=shortest=1:format=rgb";
    // The palette is one file, read as it is named (not as a numbered sequence).
    const std::string gif = outFolder + "/demo.gif";
    const std::string palette = outFolder + "/demo-palette.png";
    const bool paletteMade =
        runFfmpeg(ffmpeg, withInput({"-filter_complex", gifFrames + ",palettegen", "-update", "1", palette}));
    onRunDone(2);
    if (paletteMade &&
        runFfmpeg(ffmpeg, withInput({"-f", "image2", "-pattern_type", "none", "-i", palette, "-filter_complex", gifFrames + "[v];[v][1:v]paletteuse", gif})))
        written.push_back(gif);
    onRunDone(3);
    std::error_code ignored;
    std::filesystem::remove(palette, ignored);
    return written;
}

} // namespace vorlane::sim::cli
