/*
 * Names an undo step by comparing parameter streams before and after a gesture. The gradient's
 * stop count is compared first, then each stop's colour, alpha and position, and last every other
 * parameter in turn. Stops are read as tuples so that whole lists compare with ==. A second,
 * position-free sorted list tells a move apart from a colour change.
 */
#include "gesture_name.h"

#include "gradient/gradient_stop.h"
#include "gradient/stop_values.h"
#include "params/parameter_indices.h"

#include <algorithm>
#include <tuple>

namespace vorlane::studio {

namespace {

using Streams = std::vector<sim::ParamStream>;

int stopCount(const Streams& streams)
{
    // The gradient parameter's slider value holds the stop count. Clamping it means a negative
    // count reads as none, and at most kMaxGradientStops stops are read.
    return std::clamp(static_cast<int>(streams.at(param::kColorGradient).def.u.sd.value), 0, kMaxGradientStops);
}

// A stop as the editor sees it: its colour's bytes and the alpha its opacity gives, then where it is.
using Stop = std::tuple<int, int, int, int, double>;

std::vector<Stop> stopsOf(const Streams& streams)
{
    std::vector<Stop> stops;
    for (int t = 0; t < stopCount(streams); ++t) {
        const PF_Pixel& colour = streams.at(param::stopColour(t)).def.u.cd.value;
        const double opacity = streams.at(param::stopOpacity(t)).def.u.fs_d.value;
        // Opacity is compared as the alpha it gives, so two opacities that give the same alpha are
        // equal here.
        stops.emplace_back(colour.red, colour.green, colour.blue, alphaFromOpacityPercent(opacity),
                           streams.at(param::stopPosition(t)).def.u.fs_d.value);
    }
    return stops;
}

// The stops' colours with their opacities, in an order of their own: the same for stops moved.
std::vector<Stop> coloursOf(std::vector<Stop> stops)
{
    // Zeroing positions before sorting makes stops that only moved, even past each other, give
    // equal lists.
    for (Stop& stop : stops)
        std::get<4>(stop) = 0.0;
    std::sort(stops.begin(), stops.end());
    return stops;
}

bool sameValue(const PF_ParamDef& a, const PF_ParamDef& b)
{
    // Only these four value kinds can show a change; any other type reads as unchanged, so its
    // edits give no name.
    switch (a.param_type) {
    case PF_Param_FLOAT_SLIDER:
        return a.u.fs_d.value == b.u.fs_d.value;
    case PF_Param_SLIDER:
        return a.u.sd.value == b.u.sd.value;
    case PF_Param_CHECKBOX:
        return a.u.bd.value == b.u.bd.value;
    case PF_Param_COLOR:
        return a.u.cd.value.alpha == b.u.cd.value.alpha && a.u.cd.value.red == b.u.cd.value.red &&
               a.u.cd.value.green == b.u.cd.value.green && a.u.cd.value.blue == b.u.cd.value.blue;
    default:
        return true;
    }
}

} // namespace

std::string gestureName(const Streams& before, const Streams& after)
{
    if (stopCount(after) > stopCount(before))
        return "Add Stop";
    if (stopCount(after) < stopCount(before))
        return "Remove Stop";
    const std::vector<Stop> stopsBefore = stopsOf(before);
    const std::vector<Stop> stopsAfter = stopsOf(after);
    // The counts are equal here. Lists that differ only in position are a move; any difference in
    // colour or alpha is a colour change.
    if (stopsAfter != stopsBefore)
        return coloursOf(stopsAfter) == coloursOf(stopsBefore) ? "Move Stop" : "Change Colour";
    // Starts past the stream at 0 and goes only as far as both lists reach; the first differing
    // value names the step by its parameter's declared name.
    for (size_t i = 1; i < std::min(before.size(), after.size()); ++i)
        if (!sameValue(before[i].def, after[i].def))
            return "Change " + std::string(after[i].def.name);
    return {};
}

} // namespace vorlane::studio
