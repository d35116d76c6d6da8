#include "model/layer.h"

#include <algorithm>
#include <cmath>

namespace vorlane::sim {

Layer::Layer(int width, int height, int rowPadding)
    : width_(width),
      height_(height),
      stride(width + rowPadding),
      pixels(static_cast<size_t>(width + rowPadding) * height)
{
}

PF_LayerDef Layer::def()
{
    PF_LayerDef layer{};
    layer.data = pixels.data();
    layer.rowbytes = stride * static_cast<A_long>(sizeof(PF_Pixel));
    layer.width = width_;
    layer.height = height_;
    layer.extent_hint = PF_LRect{0, 0, width_, height_};
    return layer;
}

bool Layer::samePixels(const Layer& other) const
{
    if (width_ != other.width_ || height_ != other.height_)
        return false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const PF_Pixel& a = at(x, y);
            const PF_Pixel& b = other.at(x, y);
            if (a.alpha != b.alpha || a.red != b.red || a.green != b.green || a.blue != b.blue)
                return false;
        }
    return true;
}

Layer makeDefaultLayer(int width, int height)
{
    // A rounded rectangle covering the middle of the frame whose edge fades over a band, on a fully
    // transparent background; inside, a grey ramp so that the input's colour visibly plays no part.
    Layer layer(width, height);
    const double cx = width / 2.0, cy = height / 2.0;
    const double halfW = width * 0.32, halfH = height * 0.32;
    const double radius = std::min(halfW, halfH) * 0.5;
    const double feather = std::max(1.0, std::min(width, height) * 0.06);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = std::abs(x + 0.5 - cx) - (halfW - radius);
            const double py = std::abs(y + 0.5 - cy) - (halfH - radius);
            const double outside = std::hypot(std::max(px, 0.0), std::max(py, 0.0)) + std::min(std::max(px, py), 0.0);
            const double distance = outside - radius; // negative inside the shape
            const double coverage = std::clamp(0.5 - distance / feather, 0.0, 1.0);
            PF_Pixel& pixel = layer.at(x, y);
            pixel.alpha = static_cast<A_u_char>(std::lround(coverage * 255.0));
            const auto grey = static_cast<A_u_char>(width > 1 ? 255 * x / (width - 1) : 128);
            pixel.red = pixel.green = pixel.blue = pixel.alpha != 0 ? grey : 0;
        }
    }
    return layer;
}

} // namespace vorlane::sim
