// Reads the user's gradient from the count parameter and the stop triplets at a given time.
#pragma once

#include "gradient/gradient_stop.h"
#include "pf_effect.h"

namespace vorlane {

// n = the count parameter's value in the array handed to the command; triplets 0..min(n, 32)-1 are
// checked out at the time (in the input record's time scale). A parameter that cannot be checked
// out, or has another type, contributes 0. Fails with PF_Err_BAD_CALLBACK_PARAM when the colour
// suite cannot be had.
GradientStopList readGradientStops(PF_InData* inData, PF_ParamDef* params[], A_long time, int countIndex);

} // namespace vorlane
