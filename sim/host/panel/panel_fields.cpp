#include "panel/panel_fields.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace vorlane::sim {

namespace {

double sliderSpan(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_SLIDER ? static_cast<double>(def.u.sd.slider_max) - def.u.sd.slider_min
                                             : static_cast<double>(def.u.fs_d.slider_max) - def.u.fs_d.slider_min;
}

// The number as the field keeps it.
double heldNumber(PF_ParamDef def, double number)
{
    putNumber(def, number);
    return numberOf(def);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

bool isNumberField(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_SLIDER || def.param_type == PF_Param_FLOAT_SLIDER;
}

double numberOf(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_SLIDER ? def.u.sd.value : def.u.fs_d.value;
}

double draggedNumber(const PF_ParamDef& def, double from, int pixels, bool fine)
{
    const double step = sliderSpan(def) / kDragPixelsPerRange * (fine ? kFineDragFactor : 1.0);
    return heldNumber(def, from + pixels * step);
}

double typedNumber(const PF_ParamDef& def, const std::string& text)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first < last && isSpace(*first))
        ++first;
    while (last > first && isSpace(last[-1]))
        --last;
    if (first == last)
        throw PanelInputError("no number was typed");
    const char* digits = *first == '+' && last - first > 1 && first[1] != '-' ? first + 1 : first;
    double number = 0.0;
    // from_chars reads the C locale's notation, whatever locale the program runs in.
    const auto [end, error] = std::from_chars(digits, last, number, std::chars_format::general);
    const std::string typed(first, last);
    if (error == std::errc::result_out_of_range)
        throw PanelInputError("\"" + typed + "\" is beyond the numbers a field can hold");
    if (error != std::errc() || end != last || !std::isfinite(number))
        throw PanelInputError("\"" + typed + "\" is not a number (digits with \".\" as the decimal point)");
    return heldNumber(def, number);
}

std::optional<ParamValue> declaredDefault(const PF_ParamDef& def)
{
    switch (def.param_type) {
    case PF_Param_SLIDER:
        return ParamValue::ofNumber(def.u.sd.dephault);
    case PF_Param_FLOAT_SLIDER:
        return ParamValue::ofNumber(def.u.fs_d.dephault);
    case PF_Param_CHECKBOX:
        return ParamValue::ofBoolean(def.u.bd.dephault != 0);
    case PF_Param_COLOR:
        return ParamValue::ofColour(def.u.cd.dephault);
    default:
        return std::nullopt;
    }
}

} // namespace vorlane::sim
