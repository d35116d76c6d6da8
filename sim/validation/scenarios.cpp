/*
 * Prepares the effect states that checks and session scenarios start from. applyForCheck applies
 * the effect and throws a CheckFailure when the apply fails; the helpers then drive one applied
 * instance through panel gestures, drawing, a save round trip and renders. sessionScenarios pairs
 * each helper with a setup that supplies the instance, while runWholeSession runs them in order on
 * one instance and ends its sequence.
 */
#include "scenarios.h"

#include "model/apply_effect.h"
#include "panel/control_panel.h"
#include "validation.h"

namespace vorlane::sim {

namespace {

void editGesture(Instance& instance)
{
    ControlPanel panel(instance);
    // Add a stop on the empty handle row, then grab the first stop, drag it and let go.
    panel.click(PanelArea::Control, 200, 90, 1, true);
    panel.click(PanelArea::Control, 12, 90, 1, false);
    panel.drag(60, 90, false);
    panel.drag(120, 91, true);
    // Pick a colour with a double click.
    instance.host().queuePickerAnswer(PF_PixelFloat{1.0f, 0.2f, 0.8f, 0.4f});
    panel.click(PanelArea::Control, 120, 90, 2, false);
    // Drag a stop far away to remove it.
    panel.click(PanelArea::Control, 387, 90, 1, false);
    panel.drag(387, 200, true);
}

void draw(Instance& instance)
{
    ControlPanel panel(instance);
    panel.draw(PanelArea::Title);
    panel.draw(PanelArea::Control);
    panel.cursor(PanelArea::Control, 10, 10);
}

void flattenAndReload(Instance& instance)
{
    std::optional<std::vector<uint8_t>> flat;
    reloadInstance(instance, flat);
}

void renderFrames(Instance& instance)
{
    Layer input = makeDefaultLayer(64, 36);
    Layer output(64, 36);
    for (double seconds : {0.0, 0.5, 1.0})
        instance.render(seconds, input, output);
}

Instance* appliedInstance(Host& host)
{
    return &applyForCheck(host);
}

} // namespace

Instance& applyForCheck(Host& host)
{
    const ApplyResult applied = applyEffect(host);
    if (applied.failure() != nullptr)
        throw CheckFailure(applied.failureMessage());
    return *applied.instance;
}

std::vector<Scenario> sessionScenarios()
{
    // Apply has no instance to prepare; its action does the apply itself and ignores the result.
    return {
        {"apply", [](Host&) -> Instance* { return nullptr; }, [](Host& host, Instance*) { applyEffect(host); }},
        {"edit gesture", appliedInstance, [](Host&, Instance* instance) { editGesture(*instance); }},
        {"draw", appliedInstance, [](Host&, Instance* instance) { draw(*instance); }},
        {"flatten and reload", appliedInstance, [](Host&, Instance* instance) { flattenAndReload(*instance); }},
        {"render", appliedInstance, [](Host&, Instance* instance) { renderFrames(*instance); }},
    };
}

void runWholeSession(Host& host)
{
    Instance& instance = applyForCheck(host);
    editGesture(instance);
    draw(instance);
    flattenAndReload(instance);
    renderFrames(instance);
    instance.sequenceSetdown();
}

} // namespace vorlane::sim
