#include "timeline_colours.h"

#include "streams/expression_chain.h"

namespace vorlane::studio {

std::vector<PF_Pixel> frameColours(sim::Instance& instance, double fps, int frames)
{
    std::vector<PF_Pixel> colours;
    const int index = instance.streams().indexOf("Temp Color");
    if (index < 0)
        return colours;
    colours.reserve(static_cast<size_t>(frames));
    for (int frame = 0; frame < frames; ++frame)
        colours.push_back(instance.expressions().valueAt(index, sim::toHostTime(frame / fps)).u.cd.value);
    return colours;
}

} // namespace vorlane::studio
