// Draw events as the host sends them for the gradient control: the control area (the effect reads
// the stops, builds the designer, paints 800 × 200 and blits it through the host's Drawbot) and
// the title row (the preview bar), each with 2 and with 32 stops.
#include "bench_registry.h"
#include "bench_table.h"
#include "effect_host.h"

namespace vorlane::bench {

namespace {

void drawEvents(benchmark::State& state, sim::PanelArea area, int stops)
{
    EffectHost effect(stops);
    for (auto _ : state) {
        const sim::PanelEventResult result = effect.panel().draw(area);
        if (result.outcome.code != PF_Err_NONE) {
            state.SkipWithError(("draw failed: " + result.outcome.message).c_str());
            break;
        }
        effect.forgetCalls();
    }
    if (const std::string trouble = effect.trouble(); !trouble.empty())
        state.SkipWithError(trouble.c_str());
}

} // namespace

void registerDrawBenchmarks()
{
    for (const int stops : {2, 32}) {
        const std::string n = std::to_string(stops);
        addBenchmark("draw/control/" + n, "draw event, control area, " + n + " stops", Goal::timeAtMost(1e-3),
                     [stops](benchmark::State& state) { drawEvents(state, sim::PanelArea::Control, stops); });
        addBenchmark("draw/title/" + n, "draw event, title row, " + n + " stops", Goal::timeAtMost(0.2e-3),
                     [stops](benchmark::State& state) { drawEvents(state, sim::PanelArea::Title, stops); });
    }
}

} // namespace vorlane::bench
