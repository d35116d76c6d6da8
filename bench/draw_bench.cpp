// Draw events as the host sends them for the gradient control: the control area (the effect reads
// the stops, builds the designer, paints 800 × 200 and blits it through the host's Drawbot) and
// the title row (the preview bar, 200 × 20), each with 2 and with 32 stops. Each is held to a
// multiple of what JUCE alone takes to fill an image of its area's size with a gradient, measured
// in the same run, so that the verdict follows the code and not the machine's speed of the hour.
#include "bench_registry.h"
#include "bench_table.h"
#include "effect_host.h"

#include <juce_graphics/juce_graphics.h>

namespace vorlane::bench {

namespace {

// How many gradient fills of its area a draw event may take: the 1 ms (control area) and 0.2 ms
// (title row) a draw event used to be allowed, over the fills' times measured beside the events
// (464 us and 13.1 us on the machine of the README's table).
constexpr double kControlDrawFills = 2.2;
constexpr double kTitleDrawFills = 15.0;

// The painting a draw event's area asks of JUCE at the least: a gradient over every pixel of an
// image of the area's size, made, filled and dropped.
void juceFill(benchmark::State& state, int width, int height)
{
    const juce::ColourGradient gradient(juce::Colours::blue, 0.0f, 0.0f, juce::Colours::red, static_cast<float>(width),
                                        0.0f, false);
    for (auto _ : state) {
        juce::Image image(juce::Image::RGB, width, height, true);
        {
            juce::Graphics graphics(image);
            graphics.setGradientFill(gradient);
            graphics.fillAll();
        }
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
        benchmark::DoNotOptimize(pixels.data);
    }
}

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
    addBenchmark("draw/control-fill", "JUCE gradient fill, 800x200", Goal::baseline(),
                 [](benchmark::State& state) { juceFill(state, 800, 200); });
    addBenchmark("draw/title-fill", "JUCE gradient fill, 200x20", Goal::baseline(),
                 [](benchmark::State& state) { juceFill(state, 200, 20); });
    for (const int stops : {2, 32}) {
        const std::string n = std::to_string(stops);
        addBenchmark("draw/control/" + n, "draw event, control area, " + n + " stops",
                     Goal::timesAtMost(kControlDrawFills, {"draw/control-fill"}),
                     [stops](benchmark::State& state) { drawEvents(state, sim::PanelArea::Control, stops); });
        addBenchmark("draw/title/" + n, "draw event, title row, " + n + " stops",
                     Goal::timesAtMost(kTitleDrawFills, {"draw/title-fill"}),
                     [stops](benchmark::State& state) { drawEvents(state, sim::PanelArea::Title, stops); });
    }
}

} // namespace vorlane::bench
