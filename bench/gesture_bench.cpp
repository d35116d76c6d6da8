// A mouse gesture on the gradient control, without drawing: a click on a stop's handle, 20 drags
// and the final drag with the commit, timed per event. It is held to a multiple of what JUCE alone
// takes for the same events on a bare handle, measured in the same run, so that the verdict
// follows the code and not the machine's speed of the hour.
#include "bench_registry.h"
#include "bench_table.h"
#include "effect_host.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane::bench {

namespace {

// How many events on a bare handle a gesture event may take: the 100 us a gesture event used to be
// allowed, over a bare event's time measured beside it (45 ns on the machine of the README's table).
constexpr double kGestureBareEvents = 2000.0;

// A 12 × 12 handle in a 400 × 100 area, pressed, dragged by a ComponentDragger 40 pixels right and
// back and let go where it started: the events of EffectHost::gesture with nothing of the host or
// the effect around them.
class BareGesture {
public:
    BareGesture()
    {
        area.setBounds(0, 0, 400, 100);
        handle.setBounds(194, 84, 12, 12);
        area.addAndMakeVisible(handle);
    }

    void run()
    {
        constexpr int kDrags = EffectHost::kGestureEvents - 2;
        constexpr float kCentre = 200.0f;
        dragger.startDraggingComponent(&handle, at(kCentre));
        for (int i = 1; i <= kDrags; ++i)
            dragger.dragComponent(&handle, at(kCentre + 4.0f * static_cast<float>(i <= kDrags / 2 ? i : kDrags - i)),
                                  nullptr);
        dragger.dragComponent(&handle, at(kCentre), nullptr);
    }

    int handleX() const { return handle.getX(); }

private:
    // A left-button event at x in the area, on the handle's row, relative to where the handle is now.
    juce::MouseEvent at(float x)
    {
        const juce::Point<float> position = juce::Point<float>(x, 90.0f) - handle.getPosition().toFloat();
        return juce::MouseEvent(source, position, juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                &handle, &handle, juce::Time(), position, juce::Time(), 1, false);
    }

    juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
    juce::Component area;
    juce::Component handle;
    juce::ComponentDragger dragger;
};

void bareGestures(benchmark::State& state)
{
    BareGesture gesture;
    const int start = gesture.handleX();
    for (auto _ : state)
        gesture.run();
    if (gesture.handleX() != start)
        state.SkipWithError("the bare gesture did not bring the handle back");
}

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
    addBenchmark("gesture/bare-handle", "the same events on a bare JUCE handle",
                 Goal::baseline(EffectHost::kGestureEvents), bareGestures);
    for (const int stops : {2, 32}) {
        const std::string n = std::to_string(stops);
        addBenchmark("gesture/" + n, "gesture event (click, 20 drags, commit), " + n + " stops",
                     Goal::timesAtMost(kGestureBareEvents, {"gesture/bare-handle"}, EffectHost::kGestureEvents),
                     [stops](benchmark::State& state) { gestures(state, stops); });
    }
}

} // namespace vorlane::bench
