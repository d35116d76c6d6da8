// An application colour of the host as floats.
#pragma once

#include "pf_effect.h"
#include "pf_suites.h"

namespace vorlane {

struct HostColour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
};

// Each 16-bit channel × 1/65535, alpha 1. When the host cannot give the colour, transparent black
// (a refused suite leaves its message in the output record); errors are not passed on.
HostColour getHostColour(const PF_InData* inData, PF_OutData* outData, PF_App_ColorType kind);

} // namespace vorlane
