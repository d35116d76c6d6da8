// vorlane-bench: runs every benchmark, repeated, and prints one table of medians against targets.
// Google Benchmark's flags work as usual (--benchmark_filter=draw, --benchmark_repetitions=3,
// --benchmark_out=results.json); without --benchmark_repetitions each benchmark runs 9 times.
#include "bench_registry.h"
#include "table_reporter.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // No display: JUCE paints offscreen, as in the host.
    setenv("DISPLAY", "", 1);

    std::vector<char*> arguments(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char* argument : arguments)
        repetitionsGiven = repetitionsGiven || std::strncmp(argument, "--benchmark_repetitions", 23) == 0;
    std::string repetitions = "--benchmark_repetitions=9";
    if (!repetitionsGiven)
        arguments.push_back(repetitions.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    vorlane::bench::registerRenderBenchmarks();
    vorlane::bench::registerDrawBenchmarks();
    vorlane::bench::registerGestureBenchmarks();
    vorlane::bench::registerExpressionBenchmarks();
    vorlane::bench::registerInputBenchmarks();
    vorlane::bench::registerMemoryBenchmarks();
    vorlane::bench::registerStudioBenchmarks();
    vorlane::bench::registerViewerBenchmarks();
#ifdef VORLANE_FREI0R_MODULE_PATH
    vorlane::bench::registerFrei0rBenchmarks();
#endif

    vorlane::bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.allBenchmarksRan() ? 0 : 1;
}
