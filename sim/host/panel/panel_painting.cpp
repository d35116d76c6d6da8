#include "panel/panel_painting.h"

#include "panel/juce_singletons.h"

#include <algorithm>

namespace vorlane::sim {

void paintOnCanvas(RgbPicture& canvas, CanvasRect points, int scale, const std::function<void(juce::Graphics&)>& paint)
{
    deleteJuceSingletonsAtExit();
    CanvasRect area = scaled(points, scale);
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, canvas.width);
    area.bottom = std::min(area.bottom, canvas.height);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;

    // The canvas pixels go into the image and back as opaque colours, the image's own pixels
    // written and read in place: exactly what setting and reading each pixel's colour does.
    juce::Image image(juce::Image::RGB, width, height, false);
    {
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y) {
            const uint8_t* from = canvas.pixel(area.left, area.top + y);
            for (int x = 0; x < width; ++x, from += 3) {
                auto* p = reinterpret_cast<juce::PixelRGB*>(pixels.getPixelPointer(x, y));
                p->setARGB(255, from[0], from[1], from[2]);
            }
        }
    }
    {
        juce::Graphics g(image);
        // Where the clipped rectangle starts inside the one paint draws in, then its scale.
        const auto toPixels = juce::AffineTransform::scale(static_cast<float>(scale))
                                  .translated(static_cast<float>(points.left * scale - area.left),
                                              static_cast<float>(points.top * scale - area.top));
        if (!toPixels.isIdentity())
            g.addTransform(toPixels);
        paint(g);
    }

    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y) {
        uint8_t* to = canvas.pixel(area.left, area.top + y);
        for (int x = 0; x < width; ++x, to += 3) {
            const auto* p = reinterpret_cast<const juce::PixelRGB*>(pixels.getPixelPointer(x, y));
            to[0] = p->getRed();
            to[1] = p->getGreen();
            to[2] = p->getBlue();
        }
    }
}

} // namespace vorlane::sim
