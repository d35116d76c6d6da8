/*
 * Builds one PF_ParamDef for each control declared and adds it to the end of the host's parameter
 * list. Every public method goes through start, which zeroes the definition, sets the common
 * fields and uses up any pending custom-UI size. It then fills its own union member and calls
 * append, which copies the name and stores the host's code in error. Because append checks error
 * first, a refusal stops every later declaration made through the same object, and result reports
 * that first code.
 */
#include "params/parameter_declarer.h"

namespace vorlane {

namespace {
// Given to every float slider declared here; the other control kinds do not use it.
constexpr float kCurveTolerance = 0.05f;
}

PF_ParamDef ParameterDeclarer::start(PF_ParamType type, A_long id, A_long flags, A_long uiFlags)
{
    // Value-initialised, so every field not set below starts at zero, the name buffer and unused
    // union bytes included.
    PF_ParamDef def{};
    def.param_type = type;
    def.uu.id = id;
    def.flags = flags;
    def.ui_flags = uiFlags;
    def.ui_width = nextUIWidth;
    def.ui_height = nextUIHeight;
    // The pending size is cleared as soon as it is read, so a customUISize call affects only the
    // next declaration, of whatever kind, and never the ones after it.
    nextUIWidth = nextUIHeight = 0;
    return def;
}

void ParameterDeclarer::append(PF_ParamDef& def, const char* name)
{
    if (error != PF_Err_NONE)
        return;
    // The host's ANSI strcpy copies the caller's text into the definition's own name buffer before
    // the definition goes to the host.
    inData->utils->ansi.strcpy(def.name, name);
    // An index of -1 adds the parameter after the last one declared. A failing code is kept in
    // error and turns every later append into a no-op.
    error = inData->inter.add_param(inData->effect_ref, -1, &def);
}

void ParameterDeclarer::floatSlider(const char* name, A_long id, A_long flags, A_long uiFlags, FloatSliderRange range,
                                    float defaultValue, A_short precision, A_short displayFlags)
{
    PF_ParamDef def = start(PF_Param_FLOAT_SLIDER, id, flags, uiFlags);
    PF_FloatSliderDef& fs = def.u.fs_d;
    fs.valid_min = range.validMin;
    fs.valid_max = range.validMax;
    fs.slider_min = range.sliderMin;
    fs.slider_max = range.sliderMax;
    // The default and the starting value are the same, so a newly applied effect shows its
    // defaults.
    fs.dephault = defaultValue;
    fs.value = defaultValue;
    fs.precision = precision;
    fs.display_flags = displayFlags;
    fs.curve_tolerance = kCurveTolerance;
    append(def, name);
}

void ParameterDeclarer::slider(const char* name, A_long id, A_long flags, A_long uiFlags, A_long validMin,
                               A_long validMax, A_long sliderMin, A_long sliderMax, A_long defaultValue)
{
    PF_ParamDef def = start(PF_Param_SLIDER, id, flags, uiFlags);
    PF_SliderDef& sd = def.u.sd;
    sd.valid_min = validMin;
    sd.valid_max = validMax;
    sd.slider_min = sliderMin;
    sd.slider_max = sliderMax;
    sd.dephault = defaultValue;
    sd.value = defaultValue;
    append(def, name);
}

void ParameterDeclarer::checkbox(const char* name, A_long id, A_long flags)
{
    PF_ParamDef def = start(PF_Param_CHECKBOX, id, flags, 0);
    def.u.bd.u.nameptr = ""; // no label beside the box
    append(def, name);
}

void ParameterDeclarer::colour(const char* name, A_long id, A_long flags, A_long uiFlags, PF_Pixel defaultValue)
{
    PF_ParamDef def = start(PF_Param_COLOR, id, flags, uiFlags);
    def.u.cd.value = defaultValue;
    def.u.cd.dephault = defaultValue;
    append(def, name);
}

void ParameterDeclarer::customUISize(A_short width, A_short height)
{
    // Only stored here; start reads both values and resets them to 0 on the next declaration.
    nextUIWidth = width;
    nextUIHeight = height;
}

} // namespace vorlane
