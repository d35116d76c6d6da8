// The panel's Reset: every parameter back to the default it was declared with, each through the
// parameter streams as a user's change (a supervised one tells the effect).
#pragma once

#include "model/instance.h"

namespace vorlane::studio {

// Throws std::runtime_error naming the parameter when the effect refuses a change.
void resetParameters(sim::Instance& instance);

} // namespace vorlane::studio
