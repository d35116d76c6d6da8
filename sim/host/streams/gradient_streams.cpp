/*
 * Reads and writes a gradient's stops in an instance's parameter streams. The constructor takes
 * the first parameter flagged with its own control as the stop count. It then counts the hidden
 * colour, opacity and position triplets after it, which the index helpers place three slots per
 * stop. Reads give static values. Writes go through ParamStreams::set, so they are clamped as a
 * user's would be.
 */
#include "streams/gradient_streams.h"

#include <stdexcept>

namespace vorlane::sim {

namespace {

bool hiddenOfType(const ParamStreams& streams, int index, PF_ParamType type)
{
    return streams.has(index) && streams.at(index).def.param_type == type &&
           (streams.at(index).def.ui_flags & PF_PUI_INVISIBLE) != 0;
}

} // namespace

GradientStreams::GradientStreams(ParamStreams& target) : streams(target), countIndex_(target.customControlIndex())
{
    if (countIndex_ < 0)
        throw std::runtime_error("the effect declared no parameter with a control of its own");
    // Stops at the first triplet with a slot that is missing, visible or of another type; with the
    // count at 5, triplet 0 is at 6, 7 and 8.
    while (hiddenOfType(streams, colourIndex(tripletCount_), PF_Param_COLOR) &&
           hiddenOfType(streams, opacityIndex(tripletCount_), PF_Param_FLOAT_SLIDER) &&
           hiddenOfType(streams, positionIndex(tripletCount_), PF_Param_FLOAT_SLIDER))
        ++tripletCount_;
}

int GradientStreams::stopCount() const
{
    return streams.at(countIndex_).def.u.sd.value;
}

StreamStop GradientStreams::stop(int t) const
{
    return StreamStop{streams.at(colourIndex(t)).def.u.cd.value, streams.at(opacityIndex(t)).def.u.fs_d.value,
                      streams.at(positionIndex(t)).def.u.fs_d.value};
}

bool GradientStreams::setStops(const std::vector<StreamStop>& stops)
{
    // The count is written as given, even past tripletCount, while only that many triplets are
    // filled.
    bool ok = streams.set(countIndex_, ParamValue::ofNumber(static_cast<double>(stops.size())));
    for (size_t t = 0; t < stops.size() && static_cast<int>(t) < tripletCount_; ++t) {
        const int i = static_cast<int>(t);
        // set runs before &&, so a refused value does not skip the writes after it.
        ok = streams.set(colourIndex(i), ParamValue::ofColour(stops[t].colour)) && ok;
        ok = streams.set(opacityIndex(i), ParamValue::ofNumber(stops[t].opacity)) && ok;
        ok = streams.set(positionIndex(i), ParamValue::ofNumber(stops[t].position)) && ok;
    }
    return ok;
}

std::optional<std::string> GradientStreams::invariantFailure(int countBefore) const
{
    const int stops = stopCount();
    const auto inRange = [this](int n) { return n >= 0 && n <= tripletCount_; };
    // The count is checked only when it started in range; positions are checked either way.
    if (inRange(countBefore) && !inRange(stops))
        return "count " + std::to_string(stops) + " after starting at " + std::to_string(countBefore);
    double previous = 0.0;
    for (int t = 0; t < stops && t < tripletCount_; ++t) {
        const double position = stop(t).position;
        if (!(position >= 0.0 && position <= 1.0))
            return "stop " + std::to_string(t) + " at position " + std::to_string(position);
        if (position < previous)
            return "stop " + std::to_string(t) + " at " + std::to_string(position) + " comes before " +
                   std::to_string(previous);
        previous = position;
    }
    return std::nullopt;
}

std::vector<StreamStop> randomStops(int tripletCount, const std::function<int(int, int)>& between)
{
    // The count is drawn first, then seven draws per stop in this order; opacity comes in tenths
    // of a percent and position in thousandths.
    std::vector<StreamStop> stops(static_cast<size_t>(between(0, tripletCount)));
    for (StreamStop& stop : stops) {
        const auto byte = [&] { return static_cast<A_u_char>(between(0, 255)); };
        stop.colour.alpha = byte();
        stop.colour.red = byte();
        stop.colour.green = byte();
        stop.colour.blue = byte();
        stop.opacity = between(0, 1000) / 10.0;
        stop.position = between(0, 1000) / 1000.0;
    }
    return stops;
}

} // namespace vorlane::sim
