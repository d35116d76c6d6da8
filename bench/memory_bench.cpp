// Memory: 10,000 draw events and 10,000 gestures leave the process's memory where it was, and the
// demo's peak memory. After a warm-up, the live heap is watched over the events (heap_watch.h) and
// the resident set read before and after; the demo runs as a child process, whose peak resident set
// the kernel reports when it ends.
#include "bench_registry.h"
#include "bench_table.h"
#include "effect_host.h"
#include "heap_watch.h"
#include "spawn_arguments.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vorlane::bench {

namespace {

constexpr int kRounds = 10000;
constexpr int kWarmUp = 500;

// The resident set of this process, in kibibytes.
double residentKiB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Runs round() kWarmUp times, then kRounds times between two readings of the memory in use.
template <typename Round>
void growthOver(benchmark::State& state, EffectHost& effect, Round round)
{
    for (auto _ : state) {
        for (int i = 0; i < kWarmUp; ++i)
            round(i);
        const double residentBefore = residentKiB();
        const HeapWatch heap;
        for (int i = 0; i < kRounds; ++i)
            if (!round(i)) {
                state.SkipWithError("an event failed");
                return;
            }
        state.counters["heap_growth"] = static_cast<double>(heap.change());
        state.counters["rss_growth"] = residentKiB() - residentBefore;
    }
    if (const std::string trouble = effect.trouble(); !trouble.empty())
        state.SkipWithError(trouble.c_str());
}

void drawEventsMemory(benchmark::State& state)
{
    EffectHost effect(32);
    growthOver(state, effect, [&](int i) {
        // The host draws the title row and the control area in turn, as it does for the panel.
        const auto area = i % 2 == 0 ? sim::PanelArea::Title : sim::PanelArea::Control;
        const bool ok = effect.panel().draw(area).outcome.code == PF_Err_NONE;
        effect.forgetCalls();
        return ok;
    });
}

void gesturesMemory(benchmark::State& state)
{
    EffectHost effect(32);
    const int triplet = effect.middleStop();
    growthOver(state, effect, [&](int) { return effect.gesture(triplet); });
}

// Runs `vorlane-sim demo` into a scratch folder under vorlane-peak-rss and gives the peak resident
// set, in bytes, of the demo's process and of the processes it waited for (ffmpeg's, making the
// videos), or a negative value when it failed. Without video, ffmpeg is kept out of the demo's
// reach (an empty PATH), so that the figure is the demo's own.
double demoPeakBytes(bool withVideo)
{
    char folder[] = "/tmp/vorlane-bench-demo-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return -1.0;
    std::vector<std::string> arguments = {
        VORLANE_PEAK_RSS_PATH, VORLANE_SIM_PATH, "--module", VORLANE_MODULE_PATH, "demo", "--out", folder};
    std::vector<char*> argv = spawnArray(arguments);
    std::vector<std::string> environment = environmentWithout(withVideo ? "" : "PATH");
    if (!withVideo)
        environment.emplace_back("PATH=/nonexistent");
    std::vector<char*> envp = spawnArray(environment);

    // The demo's own output goes nowhere; vorlane-peak-rss's one line comes back through a pipe.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);

    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    const bool ran =
        spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // The peak is the last line; the demo's own lines come before it.
    const size_t last = report.find_last_of('\n', report.size() >= 2 ? report.size() - 2 : 0);
    const std::string line = report.substr(last == std::string::npos ? 0 : last + 1);
    return ran && !line.empty() ? std::stod(line) * 1024.0 : -1.0; // the kernel counts kibibytes
}

void demoPeak(benchmark::State& state, bool withVideo)
{
    for (auto _ : state) {
        const double peak = demoPeakBytes(withVideo);
        if (peak < 0) {
            state.SkipWithError("vorlane-sim demo failed");
            return;
        }
        state.counters["peak_rss"] = peak / 1e6;
    }
}

} // namespace

void registerMemoryBenchmarks()
{
    addBenchmark("memory/draws", "10,000 draw events: heap growth", Goal::counterAtMost("heap_growth", 0, "B"),
                 drawEventsMemory);
    addRow("memory/draws", "10,000 draw events: resident growth", Goal::counterAtMost("rss_growth", 0, "KiB"));
    addBenchmark("memory/gestures", "10,000 gestures: heap growth", Goal::counterAtMost("heap_growth", 0, "B"),
                 gesturesMemory);
    addRow("memory/gestures", "10,000 gestures: resident growth", Goal::counterAtMost("rss_growth", 0, "KiB"));
    addBenchmark("memory/demo", "vorlane-sim demo: peak resident set", Goal::counterAtMost("peak_rss", 150, "MB"),
                 [](benchmark::State& state) { demoPeak(state, false); });
    addBenchmark("memory/demo-video", "the same with ffmpeg making its videos",
                 Goal::counterAtMost("peak_rss", 150, "MB"), [](benchmark::State& state) { demoPeak(state, true); });
}

} // namespace vorlane::bench
