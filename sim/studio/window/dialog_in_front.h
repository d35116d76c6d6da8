// A dialog of the studio's and the window beneath it. The dialog asks the window manager for the
// keyboard as it opens: a window manager may leave a new window without it, or give it to a window
// that asked just before. Once the dialog has gone, however it was closed, what it covered is
// drawn again at once and the window beneath takes the keyboard back, unless another dialog has
// opened meanwhile. (Without a compositor the X server tells the window beneath to draw the
// uncovered area through an expose event; JUCE can read that event into Xlib's queue while it
// destroys the dialog's window and then not look at the queue again until the next event arrives,
// the pointer moving, leaving the dialog's picture on the screen until then.)
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane::studio {

// For a dialog just shown as the modal component.
void showInFrontOf(juce::Component* dialog, juce::Component& beneath);

} // namespace vorlane::studio
