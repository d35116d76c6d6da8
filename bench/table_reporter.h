// Prints vorlane-bench's one table: for every row, the median over the repetitions, the smallest
// and largest run, the ratios to its baselines and whether its target is met. Google Benchmark's
// own per-run lines are not shown; a progress line per benchmark goes to the error stream.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vorlane::bench {

class TableReporter : public benchmark::ConsoleReporter {
public:
    // The machine: processors, caches, load.
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Whether every benchmark that ran finished without an error. A missed target is shown in
    // the table, not counted here.
    bool allBenchmarksRan() const { return !anyFailed; }

private:
    struct Samples {
        std::vector<double> seconds; // per event, one per repetition
        std::map<std::string, std::vector<double>> counters;
        std::string error;
    };
    std::map<std::string, Samples> results;
    bool anyFailed = false;
};

} // namespace vorlane::bench
