// The name of what a gesture did, told from the parameters before and after it, as Undo and Redo
// name the step: "Add Stop", "Remove Stop", "Move Stop", "Change Colour" for the gradient,
// "Change Frequency" for a parameter of the panel's by its name.
#pragma once

#include "streams/param_streams.h"

#include <string>
#include <vector>

namespace vorlane::studio {

// The gradient first: more stops were added, fewer removed; the same stops elsewhere were moved,
// otherwise a stop's colour or opacity changed. Else the first parameter whose value changed, by
// its name; empty when no value did (only an expression or a hidden flag, or nothing at all).
std::string gestureName(const std::vector<sim::ParamStream>& before, const std::vector<sim::ParamStream>& after);

} // namespace vorlane::studio
