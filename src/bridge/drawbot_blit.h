// Hands an offscreen image to the host's Drawbot surface of a draw event.
#pragma once

#include "pf_effect.h"
#include "pf_event.h"

namespace vorlane {

// Draws rows of 24-bit pixels (blue, green, red; stride bytes apart) whose top-left corner lands at
// (x, y) in panel coordinates, scaled down by scale. The host's image is released before this
// returns, so the caller may free the pixels afterwards. Returns 0 or the first error met; a
// refused suite ends the drawing with PF_Err_BAD_CALLBACK_PARAM and its message.
PF_Err blitImage(const PF_InData* inData, PF_OutData* outData, const PF_EventExtra& extra, float x, float y,
                 const void* pixels, int width, int height, int stride, float scale);

} // namespace vorlane
