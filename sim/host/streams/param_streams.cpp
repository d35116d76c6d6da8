/*
 * Keeps one instance's parameter table: the constructor puts the input layer at index 0, add
 * appends declared parameters of six accepted types, and set and takeBack change static values.
 * Every path that stores a value ends in clampToValidRange, which putNumber shares, so a slider's
 * stored value stays in its range. Name and control lookups scan from index 1 and return the first
 * match.
 */
#include "streams/param_streams.h"

#include <algorithm>
#include <cmath>

namespace vorlane::sim {

namespace {
constexpr int kMaxParams = 1000;
}

ParamStreams::ParamStreams()
{
    ParamStream input;
    input.def.param_type = PF_Param_LAYER;
    streams.push_back(input);
}

PF_Err ParamStreams::add(const PF_ParamDef& def)
{
    switch (def.param_type) {
    case PF_Param_SLIDER:
    case PF_Param_FIX_SLIDER:
    case PF_Param_ANGLE:
    case PF_Param_CHECKBOX:
    case PF_Param_COLOR:
    case PF_Param_FLOAT_SLIDER:
        break;
    default:
        return PF_Err_UNRECOGNIZED_PARAM_TYPE;
    }
    // The layer at index 0 counts toward the limit.
    if (count() >= kMaxParams)
        return PF_Err_OUT_OF_MEMORY;

    ParamStream stream;
    stream.def = def;
    // Terminates the name in its last byte, so a name that fills the whole array still reads as a
    // C string.
    stream.def.name[sizeof stream.def.name - 1] = '\0';
    // The label of a checkbox points into the effect's memory: the host keeps no such pointer.
    if (def.param_type == PF_Param_CHECKBOX)
        stream.def.u.bd.u.nameptr = nullptr;
    clampToValidRange(stream.def);
    streams.push_back(stream);
    return PF_Err_NONE;
}

void clampToValidRange(PF_ParamDef& def)
{
    switch (def.param_type) {
    case PF_Param_SLIDER:
        def.u.sd.value =
            std::clamp(def.u.sd.value, def.u.sd.valid_min, std::max(def.u.sd.valid_min, def.u.sd.valid_max));
        break;
    case PF_Param_FLOAT_SLIDER: {
        auto& fs = def.u.fs_d;
        // NaN passes through std::clamp unchanged, so it is replaced by the default first.
        if (std::isnan(fs.value))
            fs.value = fs.dephault;
        fs.value = std::clamp<double>(fs.value, fs.valid_min, std::max(fs.valid_min, fs.valid_max));
        break;
    }
    case PF_Param_CHECKBOX:
        def.u.bd.value = def.u.bd.value != 0;
        break;
    default:
        break;
    }
}

void putNumber(PF_ParamDef& def, double number)
{
    if (def.param_type == PF_Param_SLIDER)
        def.u.sd.value = static_cast<A_long>(std::clamp(std::round(number), -2147483648.0, 2147483647.0));
    else
        def.u.fs_d.value = number;
    clampToValidRange(def);
}

bool ParamStreams::set(int index, const ParamValue& value)
{
    // Index 0, the input layer, has no static value to set.
    if (!has(index) || index == 0)
        return false;
    PF_ParamDef& def = at(index).def;
    switch (def.param_type) {
    case PF_Param_FLOAT_SLIDER:
    case PF_Param_SLIDER:
        if (value.kind != ParamValue::Kind::Number || !std::isfinite(value.number))
            return false;
        putNumber(def, value.number);
        break;
    case PF_Param_CHECKBOX:
        if (value.kind == ParamValue::Kind::Boolean)
            def.u.bd.value = value.boolean;
        else if (value.kind == ParamValue::Kind::Number && std::isfinite(value.number))
            def.u.bd.value = value.number != 0.0;
        else
            return false;
        break;
    case PF_Param_COLOR:
        // A colour is stored as is: clampToValidRange leaves colours alone.
        if (value.kind != ParamValue::Kind::Colour)
            return false;
        def.u.cd.value = value.colour;
        break;
    // Fixed sliders and angles are refused here, although takeBack accepts them.
    default:
        return false;
    }
    clampToValidRange(def);
    return true;
}

void ParamStreams::takeBack(int index, const PF_ParamDef& written)
{
    if (!has(index) || index == 0)
        return;
    PF_ParamDef& def = at(index).def;
    // A definition of another type is ignored, so no union member is read as the wrong one.
    if (written.param_type != def.param_type)
        return;
    switch (def.param_type) {
    case PF_Param_FLOAT_SLIDER:
        def.u.fs_d.value = written.u.fs_d.value;
        break;
    case PF_Param_SLIDER:
        def.u.sd.value = written.u.sd.value;
        break;
    case PF_Param_FIX_SLIDER:
        def.u.fd.value = written.u.fd.value;
        break;
    case PF_Param_ANGLE:
        def.u.ad.value = written.u.ad.value;
        break;
    case PF_Param_CHECKBOX:
        def.u.bd.value = written.u.bd.value;
        break;
    case PF_Param_COLOR:
        def.u.cd.value = written.u.cd.value;
        break;
    default:
        return;
    }
    clampToValidRange(def);
}

int ParamStreams::indexOf(const std::string& name) const
{
    for (int i = 1; i < count(); ++i)
        if (name == at(i).def.name)
            return i;
    return -1;
}

int ParamStreams::customControlIndex() const
{
    for (int i = 1; i < count(); ++i)
        if (at(i).def.ui_flags & PF_PUI_CONTROL)
            return i;
    return -1;
}

const char* ParamStreams::typeName(PF_ParamType type)
{
    switch (type) {
    case PF_Param_LAYER:
        return "layer";
    case PF_Param_SLIDER:
        return "slider";
    case PF_Param_FIX_SLIDER:
        return "fixed_slider";
    case PF_Param_ANGLE:
        return "angle";
    case PF_Param_CHECKBOX:
        return "checkbox";
    case PF_Param_COLOR:
        return "color";
    case PF_Param_FLOAT_SLIDER:
        return "float_slider";
    default:
        return "unknown";
    }
}

} // namespace vorlane::sim
