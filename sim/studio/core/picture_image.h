// The host's RGB pictures (the panel as the host shows it) as images a window draws.
#pragma once

#include "media/png_file.h"

#include <juce_graphics/juce_graphics.h>

namespace vorlane::studio {

juce::Image imageOfPicture(const sim::RgbPicture& picture);

// Copies an area of a picture (in its pixels) into the same place of an image, clipped to both.
void copyPictureArea(juce::Image& image, const sim::RgbPicture& picture, juce::Rectangle<int> area);

} // namespace vorlane::studio
