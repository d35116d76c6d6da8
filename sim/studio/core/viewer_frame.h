// The viewer's frame: the effect renders the layer at a time, at the viewer's resolution. Below full
// resolution the host hands the effect the layer reduced, as a compositing host does; the reduced
// layer is kept from frame to frame, since the layer does not change while it plays.
#pragma once

#include "model/instance.h"
#include "model/layer.h"

namespace vorlane::studio {

class ViewerFrame {
public:
    // Renders the frame at seconds from input at 1/divisor of its size; throws std::runtime_error
    // when the effect fails it.
    void render(sim::Instance& instance, sim::Layer& input, double seconds, int divisor = 1);
    // The layer changed in place: its reduced copy is made again.
    void forgetLayer() { reducedFrom = nullptr; }

    const sim::Layer& frame() const { return output; }

private:
    const sim::Layer* reducedFrom = nullptr;
    int reducedBy = 0;
    sim::Layer reduced;
    sim::Layer output;
};

} // namespace vorlane::studio
