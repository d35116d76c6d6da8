// The effect's parameters, declared to the host at Parameters setup.
#pragma once

#include "gradient/gradient_stop.h"
#include "pf_effect.h"

namespace vorlane {

// Declares all parameters in index order and registers the custom control. Returns the first
// failing add_param code (the count is then not set), else the registration's code.
PF_Err parametersSetup(PF_InData* inData, PF_OutData* outData);

// Declares "Color Gradient" with identifier baseId, holding the number of stops, and the 32 hidden
// stop triplets with identifiers baseId + 1 to baseId + 96, their defaults taken from stops.
PF_Err declareGradient(PF_InData* inData, PF_OutData* outData, A_long baseId, const GradientStopList& stops);

} // namespace vorlane
