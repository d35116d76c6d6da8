/*
 * Gives number fields their behaviour for drags, wheel notches and typed text, and gives Reset its
 * declared defaults. Every new number passes through heldNumber, which writes it into a copy of
 * the definition and reads it back, so the field's own rounding and range apply. sliderSpan picks
 * the integer or the float slider's range, which sets the step per pixel.
 */
#include "panel/panel_fields.h"

#include "panel/number_text.h"

#include <algorithm>
#include <cmath>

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
    // def is a copy taken by value, so writing into it leaves the caller's parameter unchanged.
    putNumber(def, number);
    return numberOf(def);
}

// How far a drag of one pixel moves a number field.
double dragStep(const PF_ParamDef& def, bool fine)
{
    // For a range of 0..100 this is 100 / 200 = 0.5 per pixel, and 0.05 when fine.
    return sliderSpan(def) / kDragPixelsPerRange * (fine ? kFineDragFactor : 1.0);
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
    return heldNumber(def, from + pixels * dragStep(def, fine));
}

double nudgedNumber(const PF_ParamDef& def, double from, int notches, bool fine)
{
    const double step = dragStep(def, fine);
    // On a 0..100 integer slider a notch would be 0.5, which rounding could undo; max raises it to
    // 1.
    return heldNumber(def, from + notches * (def.param_type == PF_Param_SLIDER ? std::max(step, 1.0) : step));
}

TypedNumber typedNumber(const PF_ParamDef& def, const std::string& text)
{
    std::string why;
    const std::optional<double> typed = numberOfText(text, why);
    if (!typed)
        throw PanelInputError(std::string(def.name) + ": " + why);
    const double taken = heldNumber(def, *typed);
    // Compares against the typed number rounded the way the field rounds it. On a 0..10 integer
    // slider, 7.4 gives 7 and is not clamped, while 12 gives 10 and is.
    const double written = def.param_type == PF_Param_SLIDER ? std::round(*typed) : *typed;
    return TypedNumber{*typed, taken, taken != written};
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
