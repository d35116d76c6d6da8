// The host's colour picker in the studio: a dialog titled as the effect asks, with JUCE's colour
// selector (its colour space and red, green and blue from 0 to 255), the colour as #RRGGBB to read
// or type, OK and Cancel. Like the host's own picker it answers only once the user has closed it.
#pragma once

#include "pf_suites.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>

namespace vorlane::studio {

// Shows the dialog over parent and runs the window's events until it closes. OK and Return answer
// the colour chosen (its alpha is the start's: the picker offers no control for it); Cancel,
// Escape, the window's close button, the window manager closing it or the program quitting answer
// nothing. Keys the dialog does not use go to appKeys (the application's shortcuts), if given. Once it
// has gone, parent is drawn again and its window takes the keyboard back.
std::optional<PF_PixelFloat> askForColour(const std::string& title, const PF_PixelFloat& start, juce::Component* parent,
                                          juce::KeyListener* appKeys = nullptr);

// The colour as people write it: "#RRGGBB".
juce::String hexText(const juce::Colour& colour);
// A typed colour: six hexadecimal digits, with or without a leading '#' and surrounding blanks.
std::optional<juce::Colour> colourFromHex(const juce::String& text);

} // namespace vorlane::studio
