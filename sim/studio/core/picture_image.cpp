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
    juce::Image::BitmapData bits(image, juce::Image::BitmapData::readWrite);
    const int left = std::max(0, x), right = std::min(image.getWidth(), x + picture.width);
    for (int row = std::max(0, y); row < std::min(image.getHeight(), y + picture.height); ++row)
        for (int column = left; column < right; ++column) {
            const uint8_t* p = picture.pixel(column - x, row - y);
            bits.setPixelColour(column, row, juce::Colour(p[0], p[1], p[2]));
        }
}

} // namespace vorlane::studio
