// The frei0r filter (vorlane.so) on 3840 × 2160 RGBA frames.
//
// In ffmpeg: the wall time a filter adds per frame over ffmpeg's `null` filter, for our filter,
// ffmpeg's own `lutrgb` (a per-pixel table that also replaces red, green and blue and keeps alpha)
// and the stock frei0r filter coloradj_RGB. Each run is one command per filter beside one with
// `null`, on the same frame read once and repeated by ffmpeg's `loop` filter, with one thread
// everywhere so that the filters are compared alike; what the filter adds is the difference of the
// two commands' wall times, start-up included, over the frames. That includes ffmpeg's first touch
// of the output frames it hands a filter, which lutrgb pays alike. Our filter is held to half of what
// lutrgb adds: both replace red, green and blue and keep alpha, and ours needs no table.
//
// In this process: the fill alone beside a memcpy of the same frame, one whole update (the colour
// evaluated once, then the fill), and the first frame of a new instance, which is what a host pays
// to start the filter.
#include "bench_registry.h"
#include "bench_table.h"

#include "filter_instance.h"
#include "rgba_fill.h"
#include "spawn_arguments.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorlane::bench {

namespace {

constexpr unsigned kWidth = 3840;
constexpr unsigned kHeight = 2160;
constexpr std::size_t kPixels = static_cast<std::size_t>(kWidth) * kHeight;
constexpr std::size_t kBytes = kPixels * sizeof(std::uint32_t);
// Four seconds of 24 frames per second: enough frames that a command's start-up (about a third of
// a second for ffmpeg) is spread thin, few enough that the ffmpeg rows take about a minute.
constexpr int kFfmpegFrames = 96;
// The folder of Debian's frei0r-plugins, where coloradj_RGB.so is.
constexpr const char* kStockFilterFolder = "/usr/lib/frei0r-1";

// A frame whose bytes are red, green, blue, alpha, with every channel, alpha included, changing
// from pixel to pixel, and an output of the same size; both written once before any timing, so
// their pages are in memory.
struct Frames {
    std::vector<std::uint32_t> input = varied();
    std::vector<std::uint32_t> output = std::vector<std::uint32_t>(kPixels, 0);

    static std::vector<std::uint32_t> varied()
    {
        std::vector<std::uint32_t> pixels(kPixels);
        for (unsigned y = 0; y < kHeight; ++y)
            for (unsigned x = 0; x < kWidth; ++x) {
                const unsigned char bytes[4] = {static_cast<unsigned char>(x * 255 / kWidth),
                                                static_cast<unsigned char>(y * 255 / kHeight),
                                                static_cast<unsigned char>(x + y), static_cast<unsigned char>(x ^ y)};
                std::memcpy(&pixels[static_cast<std::size_t>(y) * kWidth + x], bytes, sizeof bytes);
            }
        return pixels;
    }
};

Frames& frames()
{
    static Frames shared;
    return shared;
}

// The input frame as a raw RGBA file for ffmpeg, written once into a scratch folder that goes when
// the program ends.
class RawFrameFile {
public:
    RawFrameFile()
    {
        char pattern[] = "/tmp/vorlane-bench-frei0r-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        folder = pattern;
        const std::string file = folder + "/frame.rgba";
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(frames().input.data()), static_cast<std::streamsize>(kBytes));
        if (out.flush())
            path = file;
    }
    ~RawFrameFile()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    RawFrameFile(const RawFrameFile&) = delete;
    RawFrameFile& operator=(const RawFrameFile&) = delete;

    // Empty when the file could not be written.
    std::string path;

private:
    std::string folder;
};

const std::string& rawFramePath()
{
    static RawFrameFile file;
    return file.path;
}

// Runs ffmpeg on kFfmpegFrames copies of the raw frame through `filter`, output discarded, with
// FREI0R_PATH naming our module's folder and then the stock filters' folder. Gives the command's
// wall time in seconds, or a negative value when it did not run or failed.
double ffmpegSeconds(const std::string& filter)
{
    const std::string moduleFolder = std::filesystem::path(VORLANE_FREI0R_MODULE_PATH).parent_path().string();
    std::vector<std::string> arguments = {"ffmpeg",
                                          "-hide_banner",
                                          "-nostdin",
                                          "-loglevel",
                                          "error",
                                          "-filter_threads",
                                          "1",
                                          "-threads",
                                          "1",
                                          "-f",
                                          "rawvideo",
                                          "-pixel_format",
                                          "rgba",
                                          "-video_size",
                                          std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                          "-framerate",
                                          "24",
                                          "-i",
                                          rawFramePath(),
                                          "-vf",
                                          "loop=loop=" + std::to_string(kFfmpegFrames - 1) + ":size=1,format=rgba," +
                                              filter,
                                          "-threads",
                                          "1",
                                          "-f",
                                          "null",
                                          "-"};
    std::vector<char*> argv = spawnArray(arguments);
    std::vector<std::string> environment = environmentWithout("FREI0R_PATH");
    environment.push_back("FREI0R_PATH=" + moduleFolder + ":" + kStockFilterFolder);
    std::vector<char*> envp = spawnArray(environment);

    // ffmpeg's messages (errors only) go to this program's error stream, where a failure shows.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool ran =
        spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return ran ? elapsed.count() : -1.0;
}

// One run: the command with `null`, then the one with the filter; the time the filter adds is the
// difference, which the table divides by the frames.
void ffmpegAdded(benchmark::State& state, const std::string& filter)
{
    if (rawFramePath().empty()) {
        state.SkipWithError("could not write the input frame");
        return;
    }
    for (auto _ : state) {
        const double bare = ffmpegSeconds("null");
        const double filtered = ffmpegSeconds(filter);
        if (bare < 0 || filtered < 0) {
            state.SkipWithError(("ffmpeg failed with " + (bare < 0 ? std::string("null") : filter)).c_str());
            return;
        }
        state.SetIterationTime(filtered - bare);
    }
}

void addFfmpegRow(const std::string& name, const std::string& title, Goal goal, const std::string& filter)
{
    goal.eventsPerIteration = kFfmpegFrames;
    // Timed by hand: the table's figure is a difference of two commands' wall times.
    benchmark::RegisterBenchmark(name.c_str(), [filter](benchmark::State& state) { ffmpegAdded(state, filter); })
        ->UseManualTime()
        ->Iterations(1);
    addRow(name, title, std::move(goal));
}

void copyFrei0rFrame(benchmark::State& state)
{
    Frames& f = frames();
    for (auto _ : state) {
        std::memcpy(f.output.data(), f.input.data(), kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

void fillFrame(benchmark::State& state)
{
    Frames& f = frames();
    const PF_Pixel colour{255, 200, 120, 40};
    for (auto _ : state) {
        frei0r::fillKeepingAlpha(f.input.data(), f.output.data(), kPixels, colour);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

// One update per frame of a 24 frames per second clip, times in seconds: every update evaluates the
// colour at a new time.
void updateFrame(benchmark::State& state)
{
    Frames& f = frames();
    std::ostringstream messages;
    frei0r::FilterInstance instance(kWidth, kHeight, 1.0, messages);
    int frame = 0;
    for (auto _ : state) {
        instance.update(frame++ / 24.0, f.input.data(), f.output.data());
        benchmark::ClobberMemory();
    }
    if (!messages.str().empty())
        state.SkipWithError(messages.str().c_str());
}

// A new instance and its first frame, as a host starts the filter.
void firstFrame(benchmark::State& state)
{
    Frames& f = frames();
    std::ostringstream messages;
    for (auto _ : state) {
        frei0r::FilterInstance instance(kWidth, kHeight, 1.0, messages);
        instance.update(0.0, f.input.data(), f.output.data());
        benchmark::ClobberMemory();
    }
    if (!messages.str().empty())
        state.SkipWithError(messages.str().c_str());
}

} // namespace

void registerFrei0rBenchmarks()
{
    addFfmpegRow("frei0r/lutrgb", "ffmpeg 3840x2160 RGBA, added to null: lutrgb", Goal::baseline(),
                 "lutrgb=r=128:g=64:b=32");
    addFfmpegRow("frei0r/coloradj_RGB", "ffmpeg 3840x2160 RGBA, added to null: coloradj_RGB", Goal::baseline(),
                 "frei0r=coloradj_RGB");
    addFfmpegRow("frei0r/vorlane", "ffmpeg 3840x2160 RGBA, added to null: vorlane.so",
                 Goal::timesAtMost(0.5, {"frei0r/lutrgb", "frei0r/coloradj_RGB"}), "frei0r=vorlane");

    addBenchmark("frei0r/memcpy", "frei0r frame 3840x2160: memcpy of its bytes", Goal::baseline(), copyFrei0rFrame);
    addBenchmark("frei0r/fill", "frei0r frame 3840x2160: fillKeepingAlpha", Goal::timesAtMost(1.5, {"frei0r/memcpy"}),
                 fillFrame);
    // The colour's evaluation is a few tens of microseconds against about 2 ms of fill; the rest of
    // the allowance is the spread between two memory-bound rows measured one after the other on a
    // shared machine (0.84x to 1.13x seen).
    addBenchmark("frei0r/update", "frei0r frame 3840x2160: FilterInstance::update",
                 Goal::timesAtMost(1.25, {"frei0r/fill", "frei0r/memcpy"}), updateFrame);
    // A host pays the start-up once per instance and makes a handful of them (GStreamer two
    // throwaway ones, melt one per frame thread and more in its plugin scan): held to ten frames'
    // work (about 20 ms at this size), so that the handful costs less than ffmpeg's own start-up.
    addBenchmark("frei0r/first", "frei0r frame 3840x2160: new instance, first frame",
                 Goal::timesAtMost(10.0, {"frei0r/update"}), firstFrame);
}

} // namespace vorlane::bench
