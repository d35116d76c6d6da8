// The rows of the one table that vorlane-bench prints: each benchmark with its title, what it is
// held to, and the baselines its median is compared with.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace vorlane::bench {

struct Goal {
    enum class Kind {
        None,          // a baseline: shown, not judged
        TimesAtMost,   // median time per event at most `limit` times the median of `ratios.front()`
        CounterAtMost, // median of `counter` at most `limit`
    };
    Kind kind = Kind::None;
    double limit = 0.0;
    // Names of the benchmarks this one's median is divided by in the table.
    std::vector<std::string> ratios;
    // CounterAtMost: the counter judged and the unit it is printed in.
    std::string counter;
    std::string unit;
    // Events one iteration stands for: the time per event is the iteration's time divided by it.
    double eventsPerIteration = 1.0;

    static Goal baseline(double events = 1.0)
    {
        Goal g;
        g.eventsPerIteration = events;
        return g;
    }
    // Held to a ratio of baselines measured in the same run, never to a time: the machine's speed
    // changes by a third from hour to hour, and a fixed time would flip with it.
    static Goal timesAtMost(double factor, std::vector<std::string> baselines, double events = 1.0)
    {
        Goal g;
        g.kind = Kind::TimesAtMost;
        g.limit = factor;
        g.ratios = std::move(baselines);
        g.eventsPerIteration = events;
        return g;
    }
    static Goal counterAtMost(std::string counter, double limit, std::string unit)
    {
        Goal g;
        g.kind = Kind::CounterAtMost;
        g.counter = std::move(counter);
        g.limit = limit;
        g.unit = std::move(unit);
        return g;
    }
};

struct Row {
    std::string name;  // the benchmark's name, as filters see it
    std::string title; // the row's text in the table
    Goal goal;
};

// Registers a benchmark that runs on wall-clock time (the render's work is spread over every
// core) and adds its row to the table. A counter goal makes it a single run of one iteration.
benchmark::internal::Benchmark* addBenchmark(const std::string& name, const std::string& title, Goal goal,
                                             std::function<void(benchmark::State&)> body);

// A further row for a benchmark already registered: another of its counters, with its own goal.
void addRow(const std::string& name, const std::string& title, Goal goal);

// Every row, in the order of registration.
const std::vector<Row>& tableRows();

} // namespace vorlane::bench
