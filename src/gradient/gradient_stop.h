// A gradient stop and the list of them, as the effect reads them from its parameters.
#pragma once

#include "params/parameter_indices.h"

#include <vector>

namespace vorlane {

struct GradientStop {
    double position; // 0 = start, 1 = end
    float red;       // 0..1
    float green;
    float blue;
    float opacity; // 0 transparent, 1 opaque
};

// Stops in the order of the parameter triplets they came from.
using GradientStopList = std::vector<GradientStop>;

// One stop per parameter triplet.
constexpr int kMaxGradientStops = param::kStopTriplets;

// Opaque blue at the start, opaque red at the end.
GradientStopList defaultGradient();

} // namespace vorlane
