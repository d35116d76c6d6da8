// Fills the layer with the evaluated "Temp Color", keeping the layer's own alpha.
#pragma once

#include "pf_effect.h"

namespace vorlane {

PF_Err render(PF_InData* inData, PF_ParamDef* params[], PF_LayerDef* output);

// The per-pixel step: the colour in the refcon with the input's alpha, red, green and blue written
// unscaled. Safe to run on many pixels at once; leaves the output alone without a refcon.
PF_Err fillPixelKeepingAlpha(void* refcon, A_long x, A_long y, PF_Pixel8* in, PF_Pixel8* out);

} // namespace vorlane
