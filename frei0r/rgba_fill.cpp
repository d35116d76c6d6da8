#include "rgba_fill.h"

#include <cstring>

namespace vorlane::frei0r {

void fillKeepingAlpha(const std::uint32_t* in, std::uint32_t* out, std::size_t pixels, PF_Pixel colour)
{
    // Pixels are handled as words whose bytes are red, green, blue, alpha in memory, whatever the
    // processor's byte order: one mask and one OR per pixel, which the compiler turns into vector code.
    const unsigned char colourBytes[4] = {colour.red, colour.green, colour.blue, 0};
    const unsigned char alphaBytes[4] = {0, 0, 0, 0xff};
    std::uint32_t colourWord = 0;
    std::uint32_t alphaMask = 0;
    std::memcpy(&colourWord, colourBytes, sizeof colourWord);
    std::memcpy(&alphaMask, alphaBytes, sizeof alphaMask);
    for (std::size_t i = 0; i < pixels; ++i)
        out[i] = (in[i] & alphaMask) | colourWord;
}

} // namespace vorlane::frei0r
