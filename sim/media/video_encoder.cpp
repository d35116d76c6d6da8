#include "media/video_encoder.h"

#include "files/pending_file.h"
#include "media/frame_names.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

extern char** environ;

namespace vorlane::sim {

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

namespace {

// How often a run that may be stopped is looked at: a stop waits this long at most.
constexpr auto kStopPollInterval = std::chrono::milliseconds(10);

// Waits for the child to end (blocking, or polled with shouldStop: then killed when it says stop)
// and reaps it, so that no zombie is left; true when it ended by itself with status 0.
bool waitForChild(pid_t child, const ShouldStop& shouldStop)
{
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, shouldStop ? WNOHANG : 0);
        if (ended == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended == -1 && errno != EINTR)
            return false;
        if (ended == 0) {
            if (shouldStop()) {
                // Until reaped, the child's id stays its own, so the signal cannot reach another process.
                kill(child, SIGKILL);
                while (waitpid(child, &status, 0) == -1 && errno == EINTR) {}
                return false;
            }
            std::this_thread::sleep_for(kStopPollInterval);
        }
    }
}

} // namespace

bool runFfmpeg(const std::string& ffmpeg, const std::vector<std::string>& arguments, const ShouldStop& shouldStop)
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
    return waitForChild(child, shouldStop);
}

std::string patternLiteral(const std::string& folder)
{
    std::string literal;
    for (const char c : folder)
        literal += c == '%' ? std::string("%%") : std::string(1, c);
    return literal;
}

namespace {

struct VideoSize {
    int width;
    int height;
};

// The size a picture of width x height is shown at in a video: scaled to fit within the box,
// keeping its shape (enlarged only when enlarge), each side a multiple of step and at least step.
VideoSize fitVideo(int width, int height, VideoSize box, bool enlarge, int step)
{
    double scale = std::min(static_cast<double>(box.width) / width, static_cast<double>(box.height) / height);
    if (!enlarge)
        scale = std::min(scale, 1.0);
    const auto side = [scale, step](int length) {
        return std::max(step, static_cast<int>(std::lround(length * scale / step)) * step);
    };
    return {side(width), side(height)};
}

// The MP4 fits HD (players and memory are kind to it) with the even sides x264 needs; the GIF is a
// small preview, 480 on its longer side, far under the format's 65535 pixels a side.
constexpr VideoSize kMp4Box{1920, 1080};
constexpr VideoSize kGifBox{480, 480};

std::string sizeText(VideoSize size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Whether ffmpeg's run made something: a run may succeed and write nothing.
bool wroteSomething(const std::string& path)
{
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

} // namespace

std::vector<VideoFile> encodeVideos(const std::string& ffmpeg, const std::string& framesFolder, double fps, int width,
                                    int height, const std::string& videoPath, const std::function<void(int)>& onRunDone,
                                    const ShouldStop& shouldStop, const std::array<uint8_t, 3>& background)
{
    char colour[16];
    std::snprintf(colour, sizeof colour, "0x%02x%02x%02x", background[0], background[1], background[2]);
    // Once told to stop, it stays stopped: no run starts after, each counting as failed, so that no
    // video is put in place.
    bool stopped = false;
    const ShouldStop stopsOnce = [&stopped, &shouldStop] { return stopped = stopped || shouldStop(); };
    const ShouldStop stop = shouldStop ? stopsOnce : ShouldStop();
    const auto run = [&ffmpeg, &stop](const std::vector<std::string>& arguments) {
        return !(stop && stop()) && runFfmpeg(ffmpeg, arguments, stop);
    };
    const std::string rate = std::to_string(fps);
    const std::string frames = patternLiteral(framesFolder) + "/" + kFrameNamePattern;

    // ffmpeg writes each video under a hidden name beside it. The videos made are put in place once
    // every run is done, unless told to stop: until then a video of that name stays as it was, and
    // whatever ends the encoding (a failure, a stop, a kill) leaves nothing of the new one.
    struct Encoded {
        VideoFile video;
        std::optional<PendingFile> file; // while it waits to be put in place
    };
    const auto encode = [&videoPath](const std::string& kind, const char* extension,
                                     const std::function<bool(const std::string& written)>& write) {
        Encoded encoded{{kind, videoPath + extension, false, {}}, std::nullopt};
        try {
            encoded.file.emplace(encoded.video.path);
            if (!write(encoded.file->path()) || !wroteSomething(encoded.file->path())) {
                encoded.file.reset();
                encoded.video.problem = "ffmpeg failed";
            }
        } catch (const std::runtime_error& error) {
            encoded.file.reset();
            encoded.video.problem = error.what();
        }
        return encoded;
    };

    // Each run stays near 100 MB resident: one decoder thread (every frame thread holds a decoded frame)
    // and no filter slice threads, which buy little on a small machine.
    const std::vector<std::string> input = {
        "-filter_complex_threads", "1", "-threads", "1", "-framerate", rate, "-i", frames};
    const auto withInput = [&input](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), input.begin(), input.end());
        return arguments;
    };

    // x264's defaults hold ~40 look-ahead frames, b-frames and three references in each of several
    // frame threads (~300 MB at 720p). One thread, no look-ahead, no b-frames and one reference make
    // a somewhat larger file at the same crf, with no visible loss. Frames already of the video's
    // size go to the overlay as they are.
    const VideoSize mp4Size = fitVideo(width, height, kMp4Box, false, 2);
    const bool scaled = mp4Size.width != width || mp4Size.height != height;
    const std::string layers = "color=c=" + std::string(colour) + ":s=" + sizeText(mp4Size) + ":r=" + rate + "[bg];" +
                               (scaled ? "[0:v]scale=" + std::to_string(mp4Size.width) + ":" +
                                             std::to_string(mp4Size.height) + ":flags=lanczos[fg];[bg][fg]"
                                       : "[bg][0:v]");
    Encoded mp4 = encode("MP4", kVideoExtensions[0], [&](const std::string& written) {
        return run(withInput({"-filter_complex", layers + "overlay=shortest=1,format=yuv420p", "-c:v", "libx264",
                              "-crf", "18", "-x264-params", "threads=1:rc-lookahead=0:bframes=0:ref=1", "-movflags",
                              "+faststart", written}));
    });
    onRunDone(1);

    // The GIF halves the rate and scales before the overlay, so little is left to blend, and blends in
    // RGB so the background stays exactly its colour (through YUV it drifted and got dithered). A first
    // run makes the palette and a second uses it: in one run, every frame waits until the palette exists.
    const VideoSize gifSize = fitVideo(width, height, kGifBox, true, 1);
    const std::string gifFrames = "color=c=" + std::string(colour) + ":s=" + sizeText(gifSize) +
                                  ":r=15[bg];[0:v]fps=15,scale=" + std::to_string(gifSize.width) + ":" +
                                  std::to_string(gifSize.height) +
                                  ":flags=lanczos[fg];[bg][fg]overlay=shortest=1:format=rgb";
    Encoded gif = encode("GIF", kVideoExtensions[1], [&](const std::string& written) {
        // The palette is a hidden file of the moment beside the GIF, never put in place: a file of the
        // user's of any name is never touched. It is read as it is named (not as a numbered sequence).
        const PendingFile palette(videoPath + "-palette.png");
        const bool paletteMade =
            run(withInput({"-filter_complex", gifFrames + ",palettegen", "-update", "1", palette.path()}));
        onRunDone(2);
        return paletteMade && run(withInput({"-f", "image2", "-pattern_type", "none", "-i", palette.path(),
                                             "-filter_complex", gifFrames + "[v];[v][1:v]paletteuse", written}));
    });
    onRunDone(3);

    std::vector<VideoFile> videos;
    for (Encoded* encoded : {&mp4, &gif}) {
        if (encoded->file && stopped) {
            encoded->file.reset();
            encoded->video.problem = "stopped";
        }
        try {
            if (encoded->file) {
                encoded->file->moveIntoPlace();
                encoded->video.made = true;
            }
        } catch (const std::runtime_error& error) {
            encoded->video.problem = error.what();
        }
        videos.push_back(encoded->video);
    }
    return videos;
}

} // namespace vorlane::sim
