// The rounding rules by which stops become parameter values and parameter values become stops.
// Registration, the reading of the stops and the editor all go through these, so the same numbers
// come out everywhere.
#pragma once

#include "gradient/gradient_stop.h"
#include "pf_effect.h"

#include <cstdint>

namespace vorlane {

// A stop component 0..1 as a colour byte: × 255 in single precision, truncated, low 8 bits kept.
uint8_t componentToByte(float component);

// The registered colour of a stop: its red, green and blue bytes with alpha 255.
PF_Pixel stopToPixel(const GradientStop& stop);

// The registered opacity of a stop: opacity × 100 in single precision, in percent.
double stopOpacityPercent(const GradientStop& stop);

// The opacity the editor writes for an 8-bit alpha: alpha / 255 as a float, × 100 in single
// precision, widened (127 gives 49.80392074584961).
double opacityPercentFromAlpha(uint8_t alpha);

// The alpha the editor reads from an opacity in percent: opacity / 100 rounded to a float, × 255 in
// single precision, truncated (50 and 49.80392074584961 both give 127).
uint8_t alphaFromOpacityPercent(double opacityPercent);

// The number a checked-out parameter holds, by its type, rounded to single precision: a float
// slider's value, a fixed slider's or angle's 16.16 value; 0 for any other type.
double parameterNumber(const PF_ParamDef& def);

} // namespace vorlane
