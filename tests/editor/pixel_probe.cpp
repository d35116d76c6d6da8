/*
 * Creates opaque images filled with kUntouched, and reads back a pixel's colour with the alpha
 * byte masked off.
 */
#include "pixel_probe.h"

namespace vorlane::test {

juce::Image untouchedImage(int width, int height)
{
    juce::Image image(juce::Image::RGB, width, height, true);
    image.clear(image.getBounds(), juce::Colour(0xFF000000 | kUntouched));
    return image;
}

uint32_t rgbAt(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getARGB() & 0xFFFFFF;
}

} // namespace vorlane::test
