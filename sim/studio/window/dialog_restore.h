// The window beneath a dialog, made whole again once the dialog has gone.
// What the dialog covered is drawn again at once: without a compositor the X server tells the window
// beneath to draw the uncovered area through an expose event, and JUCE can read that event into
// Xlib's queue while it destroys the dialog's window and then not look at the queue again until the
// next event arrives (the pointer moving); until then the dialog's picture stays on the screen.
// The window takes the keyboard back, unless another dialog has opened meanwhile: the window
// manager may leave it with no window at all.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane::studio {

// Once the dialog (a modal component) is dismissed, however it was, beneath is drawn again and its
// window takes the keyboard back.
void restoreWhenClosed(juce::Component* dialog, juce::Component& beneath);

} // namespace vorlane::studio
