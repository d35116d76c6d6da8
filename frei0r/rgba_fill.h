// The filter's pixel work: one colour over a frame of straight RGBA bytes, each pixel's alpha kept.
#pragma once

#include "pf_basic.h"

#include <cstddef>
#include <cstdint>

namespace vorlane::frei0r {

// Writes the colour's red, green and blue into every pixel of out, with the alpha of the same pixel
// of in. in and out may be the same frame.
void fillKeepingAlpha(const std::uint32_t* in, std::uint32_t* out, std::size_t pixels, PF_Pixel colour);

} // namespace vorlane::frei0r
