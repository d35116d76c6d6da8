#include "picture_image.h"

#include <algorithm>

namespace vorlane::studio {

juce::Image imageOfPicture(const sim::RgbPicture& picture)
{
    juce::Image image(juce::Image::RGB, std::max(1, picture.width), std::max(1, picture.height), false,
                      juce::SoftwareImageType());
    copyPictureInto(image, picture, 0, 0);
    return image;
}

void copyPictureInto(juce::Image& image, const sim::RgbPicture& picture, int x, int y)
{
    const juce::Image::BitmapData bits(image, juce::Image::BitmapData::readWrite);
    const int left = std::max(0, x), right = std::min(image.getWidth(), x + picture.width);
    for (int row = std::max(0, y); row < std::min(image.getHeight(), y + picture.height); ++row) {
        const uint8_t* from = picture.pixel(left - x, row - y);
        uint8_t* to = bits.getPixelPointer(left, row);
        for (int column = left; column < right; ++column, from += 3, to += bits.pixelStride) {
            // JUCE's RGB pixels are stored blue, green, red.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
}

} // namespace vorlane::studio
