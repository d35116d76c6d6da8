// The timeline strip's data: the colour the effect fills the layer with at every frame, as the
// expressions evaluate "Temp Color" at that frame's time.
#pragma once

#include "model/instance.h"

#include <vector>

namespace vorlane::studio {

std::vector<PF_Pixel> frameColours(sim::Instance& instance, double fps, int frames);

} // namespace vorlane::studio
