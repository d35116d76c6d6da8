// The JUCE mouse event that a host click or drag stands for in the gesture's editor.
#pragma once

#include "pf_event.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane {

// Positions are relative to the top-left corner of the event's area, where the editor sits. The
// mouse-down position is the click's point kept in continue_refcon[0] and [1]. A multiple click
// arrives as a right-button press, a single one as a left-button press. Both time stamps are the
// host's `when`.
juce::MouseEvent makeMouseEvent(juce::Component& editor, const PF_EventExtra& extra, bool isDrag);

} // namespace vorlane
