/*
 * Fills a fixed array of PF_ParamDef with the types in the effect's layout, and keeps a parallel
 * array of pointers to them, which is the form get() hands out. The accessors read and write the
 * stop count through the integer value at kColorGradient, and each triplet's colour, opacity and
 * position through the param:: index functions. values() takes a snapshot to compare before and
 * after a call. clearChangeFlags() and changedIndices() show which parameters a call marked as
 * changed.
 */
#include "parameter_array.h"

#include "parameter_indices.h"

namespace vorlane::test {

ParameterArray::ParameterArray()
{
    // The loop below reads this nine-entry table up to kColorGradient, so that index must stay at
    // most 8.
    const PF_ParamType controls[] = {PF_Param_LAYER,        PF_Param_FLOAT_SLIDER, PF_Param_FLOAT_SLIDER,
                                     PF_Param_SLIDER,       PF_Param_CHECKBOX,     PF_Param_FLOAT_SLIDER,
                                     PF_Param_FLOAT_SLIDER, PF_Param_COLOR,        PF_Param_SLIDER};
    for (int i = 0; i <= param::kColorGradient; ++i)
        defs[static_cast<size_t>(i)].param_type = controls[i];
    for (int t = 0; t < param::kStopTriplets; ++t) {
        at(param::stopColour(t)).param_type = PF_Param_COLOR;
        at(param::stopOpacity(t)).param_type = PF_Param_FLOAT_SLIDER;
        at(param::stopPosition(t)).param_type = PF_Param_FLOAT_SLIDER;
    }
    at(param::kColorOut).param_type = PF_Param_COLOR;

    for (size_t i = 0; i < defs.size(); ++i)
        pointers[i] = &defs[i];
}

A_long ParameterArray::count() const
{
    // The count is read from the integer-slider union member.
    return defs[param::kColorGradient].u.sd.value;
}

void ParameterArray::setCount(A_long count)
{
    at(param::kColorGradient).u.sd.value = count;
}

StopTriplet ParameterArray::stop(int triplet) const
{
    // The colour is read through the colour member, and opacity and position through the
    // float-slider member.
    return StopTriplet{defs[static_cast<size_t>(param::stopColour(triplet))].u.cd.value,
                       defs[static_cast<size_t>(param::stopOpacity(triplet))].u.fs_d.value,
                       defs[static_cast<size_t>(param::stopPosition(triplet))].u.fs_d.value};
}

void ParameterArray::setStop(int triplet, const StopTriplet& stop)
{
    at(param::stopColour(triplet)).u.cd.value = stop.pixel;
    at(param::stopOpacity(triplet)).u.fs_d.value = stop.opacityPercent;
    at(param::stopPosition(triplet)).u.fs_d.value = stop.position;
}

void ParameterArray::setStops(const std::vector<StopTriplet>& stops)
{
    // Only slots 0 to n − 1 are written; triplets past the new count keep their earlier values.
    setCount(static_cast<A_long>(stops.size()));
    for (size_t t = 0; t < stops.size(); ++t)
        setStop(static_cast<int>(t), stops[t]);
}

bool StopTriplet::operator==(const StopTriplet& other) const
{
    // Compares the pixel channel by channel, and the doubles exactly.
    return pixel.alpha == other.pixel.alpha && pixel.red == other.pixel.red && pixel.green == other.pixel.green &&
           pixel.blue == other.pixel.blue && opacityPercent == other.opacityPercent && position == other.position;
}

bool ParameterArray::Values::operator==(const Values& other) const
{
    return count == other.count && stops == other.stops;
}

ParameterArray::Values ParameterArray::values() const
{
    Values values{count(), {}};
    // All 32 triplets are captured whatever the count is, so a write past the count also shows up
    // as a difference.
    for (int t = 0; t < param::kStopTriplets; ++t)
        values.stops[static_cast<size_t>(t)] = stop(t);
    return values;
}

void ParameterArray::clearChangeFlags()
{
    for (PF_ParamDef& def : defs)
        def.uu.change_flags = 0;
}

std::vector<int> ParameterArray::changedIndices() const
{
    std::vector<int> changed;
    // Only the CHANGED_VALUE bit counts; other change flags are ignored.
    for (int i = 0; i < kSize; ++i)
        if (defs[static_cast<size_t>(i)].uu.change_flags & PF_ChangeFlag_CHANGED_VALUE)
            changed.push_back(i);
    return changed;
}

PF_Pixel opaque(A_u_char red, A_u_char green, A_u_char blue)
{
    // PF_Pixel is ordered alpha first, so 255 here is full opacity.
    return PF_Pixel{255, red, green, blue};
}

} // namespace vorlane::test
