#include "gradient_spots.h"

#include "editor/gradient_layout.h"
#include "gradient/gradient_stop.h"
#include "params/parameter_indices.h"

#include <algorithm>

namespace vorlane::studio {

namespace {

// The stops in use, as the editor counts them: none for a negative count, at most one per triplet.
int stopsInUse(const sim::ParamStreams& streams)
{
    return std::clamp(static_cast<int>(streams.at(param::kColorGradient).def.u.sd.value), 0, kMaxGradientStops);
}

} // namespace

GradientSpot gradientSpotAt(const sim::ParamStreams& streams, int x, int y)
{
    const GradientLayout layout = GradientLayout::ofEditor();
    for (int t = 0; t < stopsInUse(streams); ++t)
        if (layout.handleBounds(streams.at(param::stopPosition(t)).def.u.fs_d.value).contains(x, y))
            return GradientSpot::Stop;
    return layout.pointArea().contains(x, y) ? GradientSpot::EmptyRow : GradientSpot::Elsewhere;
}

bool gradientIsFull(const sim::ParamStreams& streams)
{
    return stopsInUse(streams) == kMaxGradientStops;
}

} // namespace vorlane::studio
