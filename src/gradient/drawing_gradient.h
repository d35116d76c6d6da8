// The gradient that draws a stop list: one entry per stop, coloured by the stop's red, green, blue
// and opacity, ordered by position with stops of equal position in list order.
#pragma once

#include "gradient_stop.h"
#include "ordered_gradient.h"

namespace vorlane {

OrderedGradient drawingGradient(const GradientStopList& stops);

} // namespace vorlane
