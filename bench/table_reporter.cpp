/*
 * Gathers Google Benchmark's runs into one table: ReportRuns files each repetition's time per
 * event and counters under the benchmark's function name in results, and Finalize walks the
 * registered rows in order, printing each one's median, range, ratios to baselines, target and
 * verdict. Finalize reads results for every row, so ReportRuns must have seen all runs first; rows
 * without usable samples set anyFailed.
 */
#include "table_reporter.h"

#include "bench_table.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace vorlane::bench {

namespace {

// Sorts its own copy and takes the middle value, or the mean of the two middle ones: {3, 1, 2}
// gives 2, {4, 1, 3, 2} gives 2.5. Every caller here passes at least one value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Picks the largest unit the value reaches: 0.0025 s prints as 2.500 ms, 4.2e-7 s as 420.0 ns.
std::string duration(double seconds)
{
    if (seconds >= 1e-3)
        return format("%.3f ms", seconds * 1e3);
    if (seconds >= 1e-6)
        return format("%.2f us", seconds * 1e6);
    return format("%.1f ns", seconds * 1e9);
}

std::string quantity(double value, const std::string& unit)
{
    return format("%.1f ", value) + unit;
}

std::string padded(const std::string& text, size_t width)
{
    // Text that already fills the width still gets one space, so an overlong cell never runs into
    // the next.
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// A baseline's name as a ratio shows it: the last part of its benchmark name.
std::string shortName(const std::string& name)
{
    // With no slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // render/memcpy becomes memcpy.
    return name.substr(name.rfind('/') + 1);
}

const Row* rowNamed(const std::string& name)
{
    for (const Row& row : tableRows())
        if (row.name == name)
            return &row;
    return nullptr;
}

} // namespace

bool TableReporter::ReportContext(const Context& context)
{
    PrintBasicContext(&GetOutputStream(), context);
    return true;
}

void TableReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Aggregate runs are skipped; the medians are taken here from the single repetitions.
        if (run.run_type != Run::RT_Iteration)
            continue;
        const std::string name = run.run_name.function_name;
        Samples& samples = results[name];
        // A failed repetition adds no time, and its message makes Finalize print the row as
        // failed.
        if (run.error_occurred) {
            samples.error = run.error_message;
            continue;
        }
        const Row* row = rowNamed(name);
        const double events = row != nullptr ? row->goal.eventsPerIteration : 1.0;
        // The adjusted time is per iteration in run.time_unit; dividing by its multiplier gives
        // seconds, then by the row's events per iteration (one without a row): 2.5 ms over 10
        // events is 0.00025 s per event.
        samples.seconds.push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) / events);
        for (const auto& [counter, value] : run.counters)
            samples.counters[counter].push_back(value.value);
        if (static_cast<int64_t>(samples.seconds.size()) == run.repetitions)
            std::cerr << "  " << name << ": " << run.repetitions << (run.repetitions == 1 ? " run\n" : " runs\n");
    }
}

void TableReporter::Finalize()
{
    std::ostream& out = GetOutputStream();
    const size_t titleWidth = 52;
    out << "\n"
        << padded("Benchmark", titleWidth) << padded("Median", 13) << padded("Min - max (runs)", 28)
        << padded("Ratio", 30) << padded("Target", 22) << "Verdict\n"
        << std::string(titleWidth + 13 + 28 + 30 + 22 + 7, '-') << "\n";

    for (const Row& row : tableRows()) {
        const auto found = results.find(row.name);
        if (found == results.end())
            continue; // filtered out
        const Samples& samples = found->second;
        out << padded(row.title, titleWidth);
        if (!samples.error.empty() || samples.seconds.empty()) {
            out << "failed: " << samples.error << "\n";
            anyFailed = true;
            continue;
        }

        const Goal& goal = row.goal;
        std::string value, spread, ratio, target, verdict;
        double judged = 0.0;
        // A ratio goal can only be judged once its first baseline has a median; other goals are
        // judged on their own value.
        bool judgeable = goal.kind != Goal::Kind::TimesAtMost; // until its baseline is found
        if (goal.kind == Goal::Kind::CounterAtMost) {
            const auto counter = samples.counters.find(goal.counter);
            if (counter == samples.counters.end()) {
                out << "failed: no counter " << goal.counter << "\n";
                anyFailed = true;
                continue;
            }
            judged = median(counter->second);
            value = quantity(judged, goal.unit);
            const auto [low, high] = std::minmax_element(counter->second.begin(), counter->second.end());
            spread = quantity(*low, goal.unit) + " - " + quantity(*high, goal.unit) + " (" +
                     std::to_string(counter->second.size()) + ")";
            target = "<= " + quantity(goal.limit, goal.unit);
        } else {
            const double seconds = median(samples.seconds);
            judged = seconds;
            value = duration(seconds);
            const auto [low, high] = std::minmax_element(samples.seconds.begin(), samples.seconds.end());
            spread = duration(*low) + " - " + duration(*high) + " (" + std::to_string(samples.seconds.size()) + ")";
            for (const std::string& baseline : goal.ratios) {
                const auto base = results.find(baseline);
                const Row* baseRow = rowNamed(baseline);
                // A baseline filtered out, failed or not registered adds no ratio.
                if (base == results.end() || base->second.seconds.empty() || baseRow == nullptr)
                    continue;
                const double ratioValue = seconds / median(base->second.seconds);
                ratio += (ratio.empty() ? "" : ", ") + format("%.2fx ", ratioValue) + shortName(baseline);
                // Only the first baseline decides the verdict; comparing addresses picks the front
                // element itself, not a later equal name.
                if (goal.kind == Goal::Kind::TimesAtMost && &baseline == &goal.ratios.front()) {
                    judged = ratioValue;
                    judgeable = true;
                }
            }
            if (goal.kind == Goal::Kind::TimesAtMost) {
                const std::string& baseline = goal.ratios.front();
                target = "<= " + format("%gx ", goal.limit) + shortName(baseline);
            }
        }

        // A ratio goal with limit 1.0 whose median is 1.2 times its first baseline's is MISSED.
        if (goal.kind == Goal::Kind::None)
            verdict = "baseline";
        else if (!judgeable)
            verdict = "no baseline"; // filtered out or failed: nothing to hold the median to
        else
            verdict = judged <= goal.limit ? "met" : "MISSED";
        out << padded(value, 13) << padded(spread, 28) << padded(ratio, 30) << padded(target, 22) << verdict << "\n";
    }
    out << std::flush;
}

} // namespace vorlane::bench
