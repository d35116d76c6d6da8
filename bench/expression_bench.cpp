// The expression chain of one frame as the host evaluates it before every command: "Intermediate"
// wiggles, "Temp Color" maps it through 32 stops, "Color Out" mirrors it.
#include "bench_registry.h"
#include "bench_table.h"
#include "effect_host.h"

#include "streams/expression_chain.h"

namespace vorlane::bench {

namespace {

void expressionChain(benchmark::State& state)
{
    EffectHost effect(32);
    sim::ExpressionChain& chain = effect.instance().expressions();
    int frameIndex = 0;
    for (auto _ : state) {
        const std::vector<PF_ParamDef> values = chain.valuesAt(sim::toHostTime(EffectHost::cycleTime(frameIndex++)));
        benchmark::DoNotOptimize(values.data());
    }
    if (const std::string trouble = effect.trouble(); !trouble.empty())
        state.SkipWithError(trouble.c_str());
}

} // namespace

void registerExpressionBenchmarks()
{
    // A baseline of the host, not a target: the effect does not run this work, the host does.
    addBenchmark("expressions/frame", "expression chain of a frame, 32 stops", Goal::baseline(), expressionChain);
}

} // namespace vorlane::bench
