/*
 * Converts float colour channels to colour bytes by clamping at 0 and 1 and truncating channel ×
 * 255.996 in between.
 */
#include "gradient/float_colour.h"

namespace vorlane {

uint8_t colourByteFromFloat(float channel)
{
    if (channel <= 0.0f)
        return 0;
    if (channel >= 1.0f)
        return 255;
    // The product stays below 256 for any channel under 1, e.g. 0.5 × 255.996 = 127.998, truncated
    // to 127.
    return static_cast<uint8_t>(channel * 255.996f);
}

juce::Colour colourFromFloatRGBA(float red, float green, float blue, float alpha)
{
    return juce::Colour(colourByteFromFloat(red), colourByteFromFloat(green), colourByteFromFloat(blue),
                        colourByteFromFloat(alpha));
}

} // namespace vorlane
