// Fills parameter definitions and appends them to the host's list, one after the other; after the
// first refusal it declares nothing more and keeps that code.
#pragma once

#include "pf_effect.h"

namespace vorlane {

struct FloatSliderRange {
    float validMin, validMax;
    float sliderMin, sliderMax;
};

class ParameterDeclarer {
public:
    explicit ParameterDeclarer(PF_InData* inData) : inData(inData) {}

    void floatSlider(const char* name, A_long id, A_long flags, A_long uiFlags, FloatSliderRange range,
                     float defaultValue, A_short precision, A_short displayFlags);
    void slider(const char* name, A_long id, A_long flags, A_long uiFlags, A_long validMin, A_long validMax,
                A_long sliderMin, A_long sliderMax, A_long defaultValue);
    void checkbox(const char* name, A_long id, A_long flags);
    void colour(const char* name, A_long id, A_long flags, A_long uiFlags, PF_Pixel defaultValue);

    // The custom-drawn control's size in the effect-controls panel, for the next slider declared.
    void customUISize(A_short width, A_short height);

    PF_Err result() const { return error; }

private:
    PF_ParamDef start(PF_ParamType type, A_long id, A_long flags, A_long uiFlags);
    void append(PF_ParamDef& def, const char* name);

    PF_InData* inData;
    PF_Err error = PF_Err_NONE;
    A_short nextUIWidth = 0;
    A_short nextUIHeight = 0;
};

} // namespace vorlane
