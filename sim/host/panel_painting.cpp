/*
 * Lets JUCE paint over a rectangle of the RGB canvas. The rectangle is clipped to the canvas,
 * copied pixel by pixel into an opaque JUCE image, painted on, and copied back. Here paint's (0,
 * 0) is the clipped rectangle's top-left corner, and no scale is applied.
 */
#include "panel_painting.h"

#include "juce_singletons.h"

#include <algorithm>

namespace vorlane::sim {

void paintOnCanvas(RgbPicture& canvas, CanvasRect area, const std::function<void(juce::Graphics&)>& paint)
{
    // Called first so that JUCE's singletons, which painting can create, are deleted at exit.
    deleteJuceSingletonsAtExit();
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, canvas.width);
    area.bottom = std::min(area.bottom, canvas.height);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // A rectangle wholly off the canvas, or an empty one, paints nothing.
    if (width <= 0 || height <= 0)
        return;

    juce::Image image(juce::Image::RGB, width, height, false);
    {
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = canvas.pixel(area.left + x, area.top + y);
                pixels.setPixelColour(x, y, juce::Colour(p[0], p[1], p[2]));
            }
    }
    {
        // The Graphics lives only inside this block, which ends before the image is read back.
        juce::Graphics g(image);
        paint(g);
    }

    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const juce::Colour c = pixels.getPixelColour(x, y);
            uint8_t* p = canvas.pixel(area.left + x, area.top + y);
            p[0] = c.getRed();
            p[1] = c.getGreen();
            p[2] = c.getBlue();
        }
}

} // namespace vorlane::sim
