// The host's own drawing in the panel picture, made with JUCE's software renderer: a rectangle of
// the canvas is taken into a JUCE image, painted over and put back.
#pragma once

#include "panel/drawbot_surface.h"
#include "panel/rgb_picture.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace vorlane::sim {

// paint draws in the rectangle's own coordinates (its top-left corner is (0, 0)) over what the
// canvas shows there. The rectangle is in points of a canvas drawn at scale times the size: paint
// draws in points and lands on scale × scale pixels per point. It is clipped to the canvas.
void paintOnCanvas(RgbPicture& canvas, CanvasRect area, int scale, const std::function<void(juce::Graphics&)>& paint);

} // namespace vorlane::sim
