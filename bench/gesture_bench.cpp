// A mouse gesture on the gradient control, without drawing: a click on a stop's handle, 20 drags
// and the final drag with the commit, timed per event.
#include "bench_registry.h"
#include "bench_table.h"
#include "effect_host.h"

namespace vorlane::bench {

namespace {

void gestures(benchmark::State& state, int stops)
{
    EffectHost effect(stops);
    const int triplet = effect.middleStop();
    // The first gesture puts the stop where its handle's pixel says; from then on it stays there.
    effect.gesture(triplet);
    const double position = effect.stopPosition(triplet);
    for (auto _ : state)
        if (!effect.gesture(triplet)) {
            state.SkipWithError("a gesture event failed or grabbed no handle");
            break;
        }
    if (effect.stopCount() != stops || effect.stopPosition(triplet) != position)
        state.SkipWithError("the gestures changed the stops");
    if (const std::string trouble = effect.trouble(); !trouble.empty())
        state.SkipWithError(trouble.c_str());
}

} // namespace

void registerGestureBenchmarks()
{
    for (const int stops : {2, 32}) {
        const std::string n = std::to_string(stops);
        addBenchmark("gesture/" + n, "gesture event (click, 20 drags, commit), " + n + " stops",
                     Goal::timeAtMost(0.1e-3, EffectHost::kGestureEvents),
                     [stops](benchmark::State& state) { gestures(state, stops); });
    }
}

} // namespace vorlane::bench
