/*
 * Builds the effect the benchmarks drive: a simulated host loads the module, the effect is applied
 * as a user applies it, and the seed and stops are set through the instance's parameters before
 * its control panel is made. Stop queries go through a GradientStreams view of the instance's
 * streams. gesture drives the control panel with a click, drags and a committing drag. trouble
 * reports what the host or the expressions saw go wrong.
 */
#include "effect_host.h"

#include "editor/gradient_layout.h"
#include "model/apply_effect.h"
#include "streams/expression_chain.h"

#include <stdexcept>

namespace vorlane::bench {

namespace {

sim::ParamValue colourOf(int t)
{
    const auto byte = [](int v) { return static_cast<A_u_char>(v & 0xFF); };
    // The channels wrap with & 0xFF, and the first field, alpha in the SDK's PF_Pixel, stays 255.
    // For t = 2 the rest are 174, 138 and 316 & 0xFF = 60.
    return sim::ParamValue::ofColour(PF_Pixel{255, byte(40 + 67 * t), byte(200 - 31 * t), byte(90 + 113 * t)});
}

void set(sim::Instance& instance, int index, const sim::ParamValue& value)
{
    // A refused value throws, so no benchmark runs on a setup other than the one asked for.
    if (!instance.setParam(index, value))
        throw std::runtime_error("parameter " + std::to_string(index) + " refused its value");
}

} // namespace

EffectHost::EffectHost(int stops) : simHost(std::make_unique<sim::Host>(VORLANE_MODULE_PATH))
{
    const sim::ApplyResult applied = sim::applyEffect(*simHost);
    if (const sim::StepOutcome* failed = applied.failure())
        throw std::runtime_error("applying the effect failed at " + failed->step);
    effect = applied.instance;
    gradient = std::make_unique<sim::GradientStreams>(effect->streams());

    // A fixed seed, as the demo's, so that the wiggle takes the same course in every run.
    const int seed = effect->streams().indexOf("Seed");
    if (seed < 0)
        throw std::runtime_error("the effect has no \"Seed\" parameter");
    set(*effect, seed, sim::ParamValue::ofNumber(kSeed));
    set(*effect, gradient->countIndex(), sim::ParamValue::ofNumber(stops));
    for (int t = 0; t < stops; ++t) {
        // With 3 stops the positions are 0, 0.5 and 1. A single stop sits at 0.5, which also
        // avoids dividing by zero.
        const double position = stops > 1 ? static_cast<double>(t) / (stops - 1) : 0.5;
        set(*effect, gradient->colourIndex(t), colourOf(t));
        set(*effect, gradient->opacityIndex(t), sim::ParamValue::ofNumber(100.0));
        set(*effect, gradient->positionIndex(t), sim::ParamValue::ofNumber(position));
    }
    controlPanel = std::make_unique<sim::ControlPanel>(*effect);
    // Drops the calls recorded while setting up, so every benchmark starts with an empty record.
    forgetCalls();
}

EffectHost::~EffectHost() = default;

int EffectHost::stopCount() const
{
    return gradient->stopCount();
}

double EffectHost::stopPosition(int triplet) const
{
    return gradient->stop(triplet).position;
}

int EffectHost::handleCentre(int triplet) const
{
    return GradientLayout::ofEditor().handleBounds(stopPosition(triplet)).getCentreX();
}

bool EffectHost::gesture(int triplet)
{
    constexpr int kDrags = kGestureEvents - 2;
    constexpr int kHandleRowY = 90;
    const int x = handleCentre(triplet);
    const sim::PanelEventResult click = controlPanel->click(sim::PanelArea::Control, x, kHandleRowY, 1, false);
    bool ok = click.outcome.code == PF_Err_NONE && click.grabbed >= 0;
    for (int i = 1; i <= kDrags; ++i) {
        // With kDrags = 20, drags 1 to 10 move 4 to 40 pixels right. Drags 11 to 20 come back from
        // 36 to 0.
        const int offset = 4 * (i <= kDrags / 2 ? i : kDrags - i);
        // The call comes before && ok, so every drag still runs after an earlier failure.
        ok = controlPanel->drag(x + offset, kHandleRowY, false).outcome.code == PF_Err_NONE && ok;
    }
    ok = controlPanel->drag(x, kHandleRowY, true).outcome.code == PF_Err_NONE && ok;
    forgetCalls();
    return ok;
}

std::string EffectHost::trouble()
{
    const auto breaches = simHost->breaches();
    if (!breaches.empty())
        return breaches.front().message;
    // A breach is reported before any expression error. An empty string means nothing went wrong.
    const auto errors = effect->expressions().takeErrors();
    return errors.empty() ? std::string() : errors.front();
}

} // namespace vorlane::bench
