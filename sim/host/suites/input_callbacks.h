// The callbacks the host puts into every input record: parameter declaration and check-out, the
// custom-UI registration, and the ANSI helpers.
#pragma once

#include "pf_effect.h"

namespace vorlane::sim {

PF_InteractCallbacks interactCallbacks();
PF_UtilCallbacks* utilCallbacks();

} // namespace vorlane::sim
