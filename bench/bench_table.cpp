/*
 * Keeps every table row in one function-local static vector, filled in registration order by
 * addBenchmark and addRow and read back by tableRows; addBenchmark also registers the body with
 * Google Benchmark on real time.
 */
#include "bench_table.h"

namespace vorlane::bench {

namespace {
std::vector<Row>& rows()
{
    static std::vector<Row> all;
    return all;
}
} // namespace

benchmark::internal::Benchmark* addBenchmark(const std::string& name, const std::string& title, Goal goal,
                                             std::function<void(benchmark::State&)> body)
{
    // Read before the goal is moved into the row.
    const bool counted = goal.kind == Goal::Kind::CounterAtMost;
    rows().push_back(Row{name, title, std::move(goal)});
    auto* benchmark = benchmark::RegisterBenchmark(name.c_str(), std::move(body));
    benchmark->UseRealTime();
    if (counted)
        benchmark->Iterations(1)->Repetitions(1);
    return benchmark;
}

void addRow(const std::string& name, const std::string& title, Goal goal)
{
    rows().push_back(Row{name, title, std::move(goal)});
}

const std::vector<Row>& tableRows()
{
    return rows();
}

} // namespace vorlane::bench
