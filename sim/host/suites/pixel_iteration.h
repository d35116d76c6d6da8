// The host's side of "PF Iterate8 Suite": the pixel function once per destination pixel, the rows
// split across every core.
#pragma once

#include "pf_suites.h"

namespace vorlane::sim {

// Calls pixelFunction for every pixel of dst inside area (the whole of dst when null), with the src
// pixel at the same place (a transparent pixel where src has none). Returns the first error a pixel
// function returned, or PF_Err_BAD_CALLBACK_PARAM for a destination that cannot be walked.
PF_Err iteratePixels(const PF_EffectWorld* src, const PF_Rect* area, void* refcon, PF_IteratePixel8Func pixelFunction,
                     PF_EffectWorld* dst);

} // namespace vorlane::sim
