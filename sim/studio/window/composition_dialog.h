// The composition's settings as a dialog: width and height (the built-in layer's size; a layer image
// keeps its own, shown and not editable), frame rate, duration and background. OK applies the values
// when each is valid; a value that is not is marked and named, and nothing changes until it is.
#pragma once

#include "document.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorlane::studio {

// Opens the dialog over parent; apply gets the new composition when the user chooses OK.
void showCompositionDialog(juce::Component& parent, const Composition& now, bool sizeFromImage,
                           std::function<void(const Composition&)> apply);

} // namespace vorlane::studio
