#include "bridge/juce_gradient_parameter.h"

#include "bridge/juce_lifetime.h"

namespace vorlane {

JuceGradientParameter::JuceGradientParameter(PF_InData* in, PF_OutData* out, PF_ParamDef* paramArray[],
                                             PF_EventExtra* eventExtra, int index)
    : inData(in), outData(out), params(paramArray), extra(eventExtra), paramIndex(index), suites(in->pica_basicP)
{
    deleteJuceSingletonsAtUnload();
    resetCursor();
}

PF_Err JuceGradientParameter::handleEvent()
{
    switch (extra->e_type) {
    case PF_Event_DO_CLICK:
        return handleMouse(false);
    case PF_Event_DRAG:
        return handleMouse(true);
    case PF_Event_DRAW: {
        // Marked handled also when the drawing fails, by an error code or by a HostError.
        struct MarkHandled {
            PF_EventExtra* extra;
            ~MarkHandled() { extra->evt_out_flags = PF_EO_HANDLED_EVENT; }
        } markHandled{extra};
        return draw();
    }
    case PF_Event_ADJUST_CURSOR:
        return adjustCursor();
    default:
        return PF_Err_NONE; // key events and the rest never reach the components
    }
}

void JuceGradientParameter::resetCursor()
{
    cursor = kControlCursor;
}

PF_Err JuceGradientParameter::adjustCursor()
{
    const PF_Rect& frame = extra->effect_win.current_frame;
    float left = static_cast<float>(frame.left);
    const float right = static_cast<float>(frame.right);
    const float top = static_cast<float>(frame.top);
    float bottom = static_cast<float>(frame.bottom);
    if (extra->effect_win.area == PF_EA_PARAM_TITLE) {
        // Only the title row's right half belongs to the control (the preview bar's side), and one
        // unit below the row as well.
        left = left + (right - left) * 0.5f;
        bottom = bottom + 1.0f;
    }

    PF_AdjustCursorEventInfo& info = extra->u.adjust_cursor;
    const float x = static_cast<float>(info.screen_point.h);
    const float y = static_cast<float>(info.screen_point.v);
    if (x >= left && x <= right && y >= top && y <= bottom)
        info.set_cursor = cursor;
    return PF_Err_NONE;
}

} // namespace vorlane
