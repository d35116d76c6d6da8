// The host's colour picker in the studio: a dialog titled as the effect asks, with JUCE's colour
// selector (alpha included), OK and Cancel. Like the host's own picker it answers only once the
// user has closed it.
#pragma once

#include "pf_suites.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>

namespace vorlane::studio {

// Shows the dialog over parent and runs the window's events until it closes: the chosen colour, or
// nothing when cancelled.
std::optional<PF_PixelFloat> askForColour(const std::string& title, const PF_PixelFloat& start,
                                          juce::Component* parent);

} // namespace vorlane::studio
