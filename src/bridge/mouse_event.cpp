/*
 * Converts the host's click or drag record into a JUCE MouseEvent aimed at the gesture's editor,
 * taking the current and mouse-down points relative to the event's area.
 */
#include "bridge/mouse_event.h"

#include <cstdint>

namespace vorlane {

juce::MouseEvent makeMouseEvent(juce::Component& editor, const PF_EventExtra& extra, bool isDrag)
{
    const PF_DoClickEventInfo& info = extra.u.do_click;
    const PF_Rect& frame = extra.effect_win.current_frame;

    // A point at (130, 45) in a frame whose left is 100 and top is 20 becomes (30, 25).
    const juce::Point<float> position(static_cast<float>(info.screen_point.h - frame.left),
                                      static_cast<float>(info.screen_point.v - frame.top));
    // The words are pointer-sized. Narrowing them to int32_t recovers the stored coordinate before
    // the frame offset is subtracted.
    const juce::Point<float> downPosition(
        static_cast<float>(static_cast<int32_t>(info.continue_refcon[0]) - frame.left),
        static_cast<float>(static_cast<int32_t>(info.continue_refcon[1]) - frame.top));
    const juce::ModifierKeys modifiers(info.num_clicks > 1 ? juce::ModifierKeys::rightButtonModifier
                                                           : juce::ModifierKeys::leftButtonModifier);
    const juce::Time when(static_cast<juce::int64>(info.when));

    // Uses the desktop's first mouse source. The same time serves as both the event time and the
    // mouse-down time, and the click count and drag flag pass through unchanged.
    return juce::MouseEvent(*juce::Desktop::getInstance().getMouseSource(0), position, modifiers,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &editor, nullptr, when, downPosition, when,
                            info.num_clicks, isDrag);
}

} // namespace vorlane
