// Mouse gestures replayed into an editor the way the custom-UI bridge does it: events are built in
// the editor's coordinates from the host's points, a press goes to the component under the point,
// and the drags of its gesture go to that same component, each made relative to it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane::test {

enum class Button { left, right };

// The component under the point (the editor must be visible), pressed; nullptr when there is none.
juce::Component* press(juce::Component& editor, juce::Point<int> at, Button button = Button::left);

// One drag step of the gesture whose press at `down` went to `target`.
void drag(juce::Component& editor, juce::Component& target, juce::Point<int> down, juce::Point<int> to);

} // namespace vorlane::test
