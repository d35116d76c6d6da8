#include "bridge/juce_gradient_parameter_ae.h"

#include "bridge/mouse_event.h"
#include "editor/gradient_designer_param.h"
#include "gradient/read_gradient_stops.h"

#include <cstdint>
#include <memory>

namespace vorlane {

namespace {

constexpr A_intptr_t kNoComponent = -1;

// The component a click at the event's position reaches, and its child index in the editor (-1
// for the editor itself and for none).
juce::Component* componentAtClick(GradientDesignerParam& editor, const juce::MouseEvent& e, A_intptr_t& index)
{
    juce::Component* target = editor.getComponentAt(e.getPosition());
    index = editor.getIndexOfChildComponent(target);
    return target;
}

// The component the gesture's click grabbed, if it is still there.
juce::Component* grabbedComponent(GradientDesignerParam& editor, A_intptr_t index)
{
    const int child = static_cast<int32_t>(index);
    return child == kNoComponent ? nullptr : editor.getChildComponent(child);
}

} // namespace

JuceGradientParameterAE::JuceGradientParameterAE(PF_InData* in, PF_OutData* out, PF_ParamDef* paramArray[],
                                                 PF_EventExtra* eventExtra, int index)
    : JuceGradientParameter(in, out, paramArray, eventExtra, index)
{
}

PF_Err JuceGradientParameterAE::handleMouse(bool isDrag)
{
    PF_DoClickEventInfo& info = extra->u.do_click; // a drag's record has the same layout

    // The editor whose life ends with this event is owned here, so that it goes also when the
    // event fails. An editor that later events of the gesture still refer to is not.
    std::unique_ptr<GradientDesignerParam> ending;
    GradientDesignerParam* editor = nullptr;
    if (!isDrag) {
        info.continue_refcon[0] = info.screen_point.h;
        info.continue_refcon[1] = info.screen_point.v;
        info.continue_refcon[2] = 0;
        info.send_drag = 1;
        if (info.num_clicks > 1)
            info.send_drag = 0; // a double click asks for no drags
        ending = std::make_unique<GradientDesignerParam>(inData, params, paramIndex);
        editor = ending.get();
        editor->setVisible(true); // an invisible component reports nothing under a point
    } else {
        editor = reinterpret_cast<GradientDesignerParam*>(info.continue_refcon[2]);
        if (editor == nullptr)
            return PF_Err_NONE; // a drag without its click
        if (info.last_time == 1) {
            ending.reset(editor);
            info.continue_refcon[2] = 0;
        }
        editor->rebind(inData, params); // the host hands each event its own records
    }

    const int pointsBefore = editor->getNumPoints();
    const juce::MouseEvent e = makeMouseEvent(*editor, *extra, isDrag);
    juce::Component* target = isDrag ? grabbedComponent(*editor, info.continue_refcon[3])
                                     : componentAtClick(*editor, e, info.continue_refcon[3]);

    if (target != nullptr) {
        const juce::MouseEvent relative = e.getEventRelativeTo(target);
        if (isDrag)
            target->mouseDrag(relative); // may delete the target (a stop dragged away)
        else
            target->mouseDown(relative);

        if (editor->getNumPoints() != pointsBefore)
            info.continue_refcon[3] = kNoComponent;
        if (info.last_time == 1)
            editor->writePointParams();
        params[paramIndex]->uu.change_flags |= PF_ChangeFlag_CHANGED_VALUE;
        extra->evt_out_flags = isDrag ? PF_EO_NEVER_UPDATE : PF_EO_HANDLED_EVENT;
    }

    // A click that the gesture goes on from hands its editor to the drags. A click that asks for no
    // drags gets no final event, so its editor goes now, without a commit: its press has already
    // written all it changes.
    if (!isDrag && info.last_time != 1 && info.send_drag == 1)
        info.continue_refcon[2] = reinterpret_cast<A_intptr_t>(ending.release());
    return PF_Err_NONE;
}

void endUnhandledGesture(PF_EventExtra& extra)
{
    PF_DoClickEventInfo& info = extra.u.do_click;
    if (extra.e_type != PF_Event_DRAG || info.last_time != 1 || info.continue_refcon[2] == 0)
        return;
    delete reinterpret_cast<GradientDesignerParam*>(info.continue_refcon[2]);
    info.continue_refcon[2] = 0;
}

GradientStopList JuceGradientParameterAE::readStops()
{
    return readGradientStops(inData, params, inData->current_time, paramIndex);
}

} // namespace vorlane
