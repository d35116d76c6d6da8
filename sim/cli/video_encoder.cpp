#include "video_encoder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

std::vector<std::string> encodeVideos(const std::string& ffmpeg, const std::string& framesFolder, double fps,
                                      int width, int height, const std::string& outFolder)
{
    const std::string rate = std::to_string(fps);
    const std::string frames = framesFolder + "/frame_%04d.png";
    const std::string background =
        "color=c=0x202020:s=" + std::to_string(width) + "x" + std::to_string(height) + ":r=" + rate + "[bg];";
    std::vector<std::string> written;

    const std::string mp4 = outFolder + "/demo.mp4";
    if (runFfmpeg(ffmpeg, {"-framerate", rate, "-i", frames, "-filter_complex",
                           background + "[bg][0:v]overlay=shortest=1,format=yuv420p", "-c:v", "libx264", "-crf", "18",
                           "-movflags", "+faststart", mp4}))
        written.push_back(mp4);

    const std::string gif = outFolder + "/demo.gif";
    if (runFfmpeg(ffmpeg, {"-framerate", rate, "-i", frames, "-filter_complex",
                           background + "[bg][0:v]overlay=shortest=1,fps=15,scale=480:-1:flags=lanczos,split[a][b];"
                                        "[a]palettegen[p];[b][p]paletteuse",
                           gif}))
        written.push_back(gif);
    return written;
}

} // namespace vorlane::sim::cli
