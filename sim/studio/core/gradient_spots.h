// What lies at a point of the effect's control area, as the effect's editor lays the gradient out:
// a stop's handle, the empty part of the handle row (where a press adds a stop), or neither. The
// studio shows a hand over a stop, and says why a press on the row adds nothing once the gradient
// holds every stop it can.
#pragma once

#include "streams/param_streams.h"

namespace vorlane::studio {

enum class GradientSpot { Stop, EmptyRow, Elsewhere };

// x and y in the control area's points; the stops as the parameters hold them.
GradientSpot gradientSpotAt(const sim::ParamStreams& streams, int x, int y);

// Whether every stop the gradient can hold is in use: the editor adds no more.
bool gradientIsFull(const sim::ParamStreams& streams);

} // namespace vorlane::studio
