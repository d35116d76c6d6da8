// The host's RGB pictures (the panel as the host shows it) as images a window draws.
#pragma once

#include "media/png_file.h"

#include <juce_graphics/juce_graphics.h>

namespace vorlane::studio {

juce::Image imageOfPicture(const sim::RgbPicture& picture);

// Copies a picture into an image at (x, y), clipped to the image.
void copyPictureInto(juce::Image& image, const sim::RgbPicture& picture, int x, int y);

} // namespace vorlane::studio
