// Float colour channels as the bytes of a juce::Colour, by the rule the gradient colours were
// designed with: at or below 0 gives 0, at or above 1 gives 255, anything between is
// multiplied by 255.996 in single precision and truncated. juce::Colour::fromFloatRGBA now rounds
// × 255 instead, which moves every channel that lies between two bytes: 0.5 gives 127 here, 128 there.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace vorlane {

// A channel of a colour the editor shows or was given by the picker, as a byte; stops' registered
// colours follow another rule (registeredColourByte).
uint8_t editorColourByte(float channel);

juce::Colour colourFromFloatRGBA(float red, float green, float blue, float alpha);

} // namespace vorlane
