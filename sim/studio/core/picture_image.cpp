/*
 * Converts the host's three-byte RGB pictures into JUCE software images, whole or by area,
 * reversing each pixel's byte order on the way.
 */
#include "picture_image.h"

#include <algorithm>

namespace vorlane::studio {

juce::Image imageOfPicture(const sim::RgbPicture& picture)
{
    // Each side is at least 1, so a picture with no pixels still gives a 1 by 1 image.
    juce::Image image(juce::Image::RGB, std::max(1, picture.width), std::max(1, picture.height), false,
                      juce::SoftwareImageType());
    copyPictureArea(image, picture, image.getBounds());
    return image;
}

void copyPictureArea(juce::Image& image, const sim::RgbPicture& picture, juce::Rectangle<int> area)
{
    const juce::Rectangle<int> copied =
        area.getIntersection(image.getBounds()).getIntersection({picture.width, picture.height});
    if (copied.isEmpty())
        return;
    const juce::Image::BitmapData bits(image, juce::Image::BitmapData::readWrite);
    for (int row = copied.getY(); row < copied.getBottom(); ++row) {
        const uint8_t* from = picture.pixel(copied.getX(), row);
        uint8_t* to = bits.getPixelPointer(copied.getX(), row);
        // The source steps three bytes per pixel, while the destination steps by the image's pixel
        // stride, which need not be 3.
        for (int column = copied.getX(); column < copied.getRight(); ++column, from += 3, to += bits.pixelStride) {
            // JUCE's RGB pixels are stored blue, green, red.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
}

} // namespace vorlane::studio
