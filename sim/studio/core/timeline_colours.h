// The timeline strip's data: the colour the effect fills the layer with over the composition, as the
// expressions evaluate "Temp Color" at the frames' times.
#pragma once

#include "model/instance.h"

#include <vector>

namespace vorlane::studio {

// The most frames the strip's colours are taken at: more than a strip on any screen has pixels, so
// that what they cost does not grow with the composition's length.
constexpr int kMostTimelineSamples = 4096;

// The colour at every frame of a composition of up to kMostTimelineSamples frames, else at that many
// frames spread evenly over it (sampledFrame); none without "Temp Color". Their evaluations spend one
// budget together, so that the strip costs at most that whatever the expressions do.
std::vector<PF_Pixel> frameColours(sim::Instance& instance, double fps, int frames);

// The frame the sample of this place is taken at, of `samples` over `frames`: the first of its
// share. One past the last sample is one past the last frame.
int sampledFrame(int sample, int samples, int frames);

} // namespace vorlane::studio
