// Reading painted pixels: images start filled with a colour that no drawing uses, so that pixels a
// drawing leaves alone can be told apart.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace vorlane::test {

constexpr uint32_t kUntouched = 0x5A1F7E;

// An RGB image (as the offscreen drawing uses) filled with kUntouched.
juce::Image untouchedImage(int width, int height);

// The pixel as 0xRRGGBB.
uint32_t rgbAt(const juce::Image& image, int x, int y);

} // namespace vorlane::test
