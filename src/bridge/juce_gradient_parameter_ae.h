// The control as the host drives it: mouse gestures edit the stop parameters through an editor
// carried from event to event in the event record, and drawings read the stops from the host.
#pragma once

#include "bridge/juce_gradient_parameter.h"

namespace vorlane {

class JuceGradientParameterAE : public JuceGradientParameter {
public:
    // For the parameter at paramIndex (the stop count; the stop triplets follow it).
    JuceGradientParameterAE(PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_EventExtra* extra,
                            int paramIndex);

    // The gesture state lives in the click's continuation words, which the host copies into every
    // drag: [0] and [1] the click's point, [2] the gesture's editor (owned through that word),
    // [3] the child index of the component the click reached, -1 for none or once the number of
    // stops has changed. The editor is destroyed by the gesture's final event, or at the end of a
    // click that asks for no drags (a double click), since no final event follows it.
    PF_Err handleMouse(bool isDrag) override;

    GradientStopList readStops() override;
};

} // namespace vorlane
