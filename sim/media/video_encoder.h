// Turns a folder of frames into a video and an animated GIF with Debian's ffmpeg, when installed (the
// command line's demo and the studio's video export).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorlane::sim {

// The ffmpeg program on the PATH, or empty.
std::string findFfmpeg();

// Asked while ffmpeg runs and between its runs; true stops the encoding.
using ShouldStop = std::function<bool()>;

// Runs ffmpeg with these arguments (no shell involved); true when it succeeded. With shouldStop,
// the run is asked about every few milliseconds: when it says stop, ffmpeg is killed and reaped at
// once, and the run counts as failed.
bool runFfmpeg(const std::string& ffmpeg, const std::vector<std::string>& arguments, const ShouldStop& shouldStop = {});

// How many ffmpeg runs encodeVideos makes.
constexpr int kVideoRuns = 3;

// The extensions of the videos encodeVideos makes, in the order it makes them.
constexpr const char* kVideoExtensions[] = {".mp4", ".gif"};

struct VideoFile {
    std::string kind; // "MP4" or "GIF"
    std::string path;
    bool made;           // when not, the file at path is as it was, and nothing of the new one is left
    std::string problem; // why it was not made ("ffmpeg failed")
};

// The colour the videos show behind the frames' transparency unless told otherwise: a dark grey.
constexpr std::array<uint8_t, 3> kVideoBackground{0x20, 0x20, 0x20};

// Encodes the frames in framesFolder, numbered from 0 (with alpha, shown over the background), at
// fps into an H.264 MP4 that fits 1920 x 1080 and a GIF that fits 480 x 480, whatever the frames'
// shape: videoPath with each of kVideoExtensions. ffmpeg writes them under hidden names beside them
// (files/pending_file.h); once every run is done, each video made is put in place as replaceFile puts
// a file (a link or anything but a regular file there is refused). Calls back with the number of
// runs done after each. Once shouldStop says stop, the run under way is killed, no other starts and
// no video is put in place.
std::vector<VideoFile> encodeVideos(const std::string& ffmpeg, const std::string& framesFolder, double fps, int width,
                                    int height, const std::string& videoPath, const std::function<void(int)>& onRunDone,
                                    const ShouldStop& shouldStop = {},
                                    const std::array<uint8_t, 3>& background = kVideoBackground);

// The folder as a literal part of an ffmpeg image-sequence pattern: every % doubled.
std::string patternLiteral(const std::string& folder);

} // namespace vorlane::sim
