// The effect applied once in a simulated host, as a user applies it, with the stops a benchmark
// asks for, and the panel of its "Color Gradient" control: what the benchmarks drive.
#pragma once

#include "assembly/host.h"
#include "model/instance.h"
#include "panel/control_panel.h"
#include "streams/gradient_streams.h"

#include <memory>
#include <string>

namespace vorlane::bench {

class EffectHost {
public:
    // stops stops evenly spread from position 0 to 1 (one stop at 0.5), each in its own opaque
    // colour, and the seed kSeed. Throws when the effect cannot be applied.
    explicit EffectHost(int stops);
    ~EffectHost();

    sim::Instance& instance() { return *effect; }
    sim::ControlPanel& panel() { return *controlPanel; }

    // The host records every call the effect makes into it; a benchmark of millions of events
    // forgets them as it goes, so that the record does not grow with the run.
    void forgetCalls() { simHost->log().clear(); }

    int stopCount() const;
    double stopPosition(int triplet) const;
    // The middle of a stop's handle in the control area, where a click grabs it.
    int handleCentre(int triplet) const;
    // The stop a gesture grabs: the middle one (the first of two).
    int middleStop() const { return (stopCount() - 1) / 2; }

    // A gesture on a stop's handle, without drawing: the click, 20 drags that carry it 40 pixels
    // right and back, and the final drag, which commits, where the handle started. The stops are
    // the same afterwards. False when an event failed or the click grabbed no handle.
    bool gesture(int triplet);
    static constexpr int kGestureEvents = 22;
    static constexpr int kSeed = 7;

    // The time of the frame-th frame of a 5-second cycle at 30 frames per second: the benchmarks
    // that step through time repeat the same frames, whatever the number of iterations.
    static double cycleTime(int frame) { return (frame % 150) / 30.0; }

    // What went wrong, if anything: breaches the host saw, or expressions that failed.
    std::string trouble();

private:
    std::unique_ptr<sim::Host> simHost;
    sim::Instance* effect = nullptr;
    std::unique_ptr<sim::ControlPanel> controlPanel;
    std::unique_ptr<sim::GradientStreams> gradient;
};

} // namespace vorlane::bench
