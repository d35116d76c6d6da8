/*
 * Builds JUCE mouse events in the editor's coordinates and calls a component's handlers directly,
 * without going through the desktop's event dispatch. press() finds the component under the point
 * and sends it mouseDown. drag() sends mouseDrag to the component an earlier press returned, and
 * keeps that press's point as the event's mouse-down position. A drag therefore needs the target
 * and the down point that came from its press.
 */
#include "mouse_replay.h"

namespace vorlane::test {

namespace {

// position and down are in the editor's coordinates, and the editor is given as the event
// component. The event uses desktop mouse source 0, and its times are left at their defaults.
juce::MouseEvent editorEvent(juce::Component& editor, juce::Point<int> position, juce::Point<int> down, Button button)
{
    const bool right = button == Button::right;
    return juce::MouseEvent(*juce::Desktop::getInstance().getMouseSource(0), position.toFloat(),
                            right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &editor, nullptr, juce::Time(), down.toFloat(),
                            juce::Time(), right ? 2 : 1, false);
}

} // namespace

juce::Component* press(juce::Component& editor, juce::Point<int> at, Button button)
{
    // When nothing is under the point, no event is sent and nullptr is returned.
    juce::Component* target = editor.getComponentAt(at);
    if (target != nullptr)
        target->mouseDown(editorEvent(editor, at, at, button).getEventRelativeTo(target));
    return target;
}

void drag(juce::Component& editor, juce::Component& target, juce::Point<int> down, juce::Point<int> to)
{
    // A drag always carries the left-button modifier, whatever button the press used.
    target.mouseDrag(editorEvent(editor, to, down, Button::left).getEventRelativeTo(&target));
}

} // namespace vorlane::test
