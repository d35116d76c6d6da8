// Lets through only the events of the "Color Gradient" control.
#pragma once

#include "pf_effect.h"
#include "pf_event.h"

namespace vorlane {

PF_Err guardEvent(PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_EventExtra* extra);

} // namespace vorlane
