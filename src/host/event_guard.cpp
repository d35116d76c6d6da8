/*
 * Hands only the gradient control's events to a JuceGradientParameterAE.
 */
#include "host/event_guard.h"

#include "bridge/juce_gradient_parameter_ae.h"
#include "params/parameter_indices.h"

namespace vorlane {

PF_Err guardEvent(PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_EventExtra* extra)
{
    // A null extra, or another control's event, returns success untouched.
    if (extra == nullptr || extra->effect_win.index != param::kColorGradient)
        return PF_Err_NONE;

    JuceGradientParameterAE control(inData, outData, params, extra, param::kColorGradient);
    const PF_Err err = control.handleEvent();
    // Suites are released after handleEvent and before its result is returned.
    control.releaseSuites();
    return err;
}

} // namespace vorlane
