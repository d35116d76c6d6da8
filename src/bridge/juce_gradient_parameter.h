// The custom control of the "Color Gradient" parameter in the effect-controls panel. One object is
// built on the stack for every Event command of that parameter and dropped when the command
// returns: clicks and drags are replayed into a parameter-bound editor that lives for one mouse
// gesture, the cursor question is answered over the control, and draw requests paint the editor
// or its preview bar offscreen and hand the pixels to the host.
#pragma once

#include "gradient/gradient_stop.h"
#include "host/host_services.h"
#include "pf_effect.h"
#include "pf_event.h"

namespace vorlane {

class JuceGradientParameter {
public:
    JuceGradientParameter(const JuceGradientParameter&) = delete;
    JuceGradientParameter& operator=(const JuceGradientParameter&) = delete;

    // The entry for one event: dispatches on the event type. Clicks, drags, draws and cursor
    // questions are handled; every other event type does nothing and gives 0.
    PF_Err handleEvent();

    // Gives back the suites acquired during the event.
    void releaseSuites() { suites.releaseAll(); }

    // The operations, in this order.
    // The cursor announced over the control becomes the control's own.
    virtual void resetCursor();
    // A click (false) or a drag (true) of a gesture.
    virtual PF_Err handleMouse(bool isDrag) = 0;
    // Announces the control's cursor while the pointer is over the control.
    virtual PF_Err adjustCursor();
    // The control area: the full editor at twice its size, shown at half size. The title row:
    // drawCollapsed.
    virtual PF_Err draw();
    // The title row: a preview bar of the gradient over a checkerboard.
    virtual PF_Err drawCollapsed();
    // The stops at the current time.
    virtual GradientStopList readStops() = 0;

    virtual ~JuceGradientParameter() = default;

    // The cursor announced over the control.
    static constexpr PF_CursorType kControlCursor = PF_Cursor_CROSSHAIRS;

protected:
    // Binds the suite cache to the input record's basic suite: an input record without one fails
    // with HostError{PF_Err_BAD_CALLBACK_PARAM}.
    JuceGradientParameter(PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_EventExtra* extra,
                          int paramIndex);

    PF_InData* inData;
    PF_OutData* outData;
    PF_ParamDef** params;
    PF_EventExtra* extra;
    int paramIndex;
    SuiteCache suites;
    PF_CursorType cursor; // set by resetCursor at construction
};

} // namespace vorlane
