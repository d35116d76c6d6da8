/*
 * Samples "Temp Color" across the composition, turning each sample index into a frame with
 * sampledFrame and that frame into seconds at fps.
 */
#include "timeline_colours.h"

#include "streams/expression_chain.h"

#include <algorithm>

namespace vorlane::studio {

std::vector<PF_Pixel> frameColours(sim::Instance& instance, double fps, int frames)
{
    std::vector<PF_Pixel> colours;
    const int index = instance.streams().indexOf("Temp Color");
    if (index < 0)
        return colours;
    // With zero or negative frames there are no samples, and the reservation below is clamped to
    // 0.
    const int samples = std::min(frames, kMostTimelineSamples);
    colours.reserve(static_cast<size_t>(std::max(0, samples)));
    const sim::ExpressionChain::SharedBudget budget(instance.expressions());
    for (int sample = 0; sample < samples; ++sample) {
        const double seconds = sampledFrame(sample, samples, frames) / fps;
        colours.push_back(instance.expressions().valueAt(index, sim::toHostTime(seconds)).u.cd.value);
    }
    return colours;
}

int sampledFrame(int sample, int samples, int frames)
{
    // The product is taken in long long so it cannot overflow int. For example, sample 1 of 4096
    // over 10000 frames gives 10000/4096 = 2.
    return static_cast<int>(static_cast<long long>(sample) * frames / std::max(1, samples));
}

} // namespace vorlane::studio
