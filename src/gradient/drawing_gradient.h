// The gradient that draws a stop list: one entry per stop, coloured by the stop's red, green, blue
// and opacity, ordered by position with stops of equal position in list order.
#pragma once

#include "gradient/gradient_stop.h"
#include "gradient/ordered_gradient.h"

namespace vorlane {

OrderedGradient drawingGradient(const GradientStopList& stops);

} // namespace vorlane
