/*
 * Keeps 8-bit pixels in rows of width plus padding, and def() exposes them as a PF_LayerDef
 * pointing into the layer's own buffer. reducedLayer shrinks a layer by averaging square blocks,
 * weighting colour by alpha; makeDefaultLayer draws a feathered rounded rectangle with a grey ramp
 * as a test input.
 */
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
    // Points into the vector, so the definition is valid only while the layer lives.
    layer.data = pixels.data();
    // In bytes, with padding included: width 4 and padding 2 give 6 pixels of 4 bytes, so 24.
    layer.rowbytes = stride * static_cast<A_long>(sizeof(PF_Pixel));
    layer.width = width_;
    layer.height = height_;
    layer.extent_hint = PF_LRect{0, 0, width_, height_};
    return layer;
}

bool Layer::samePixels(const Layer& other) const
{
    // Only the visible pixels are compared; padding may differ.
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

Layer reducedLayer(const Layer& layer, int divisor)
{
    divisor = std::max(1, divisor);
    // Ceiling division: width 5 with divisor 2 gives 3, and the last column averages a single
    // source column.
    const int width = (layer.width() + divisor - 1) / divisor, height = (layer.height() + divisor - 1) / divisor;
    Layer reduced(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t alpha = 0, red = 0, green = 0, blue = 0, count = 0;
            // The bounds are clipped so the edge blocks cover only source pixels, which keeps
            // count at least 1.
            for (int sy = y * divisor; sy < std::min(layer.height(), (y + 1) * divisor); ++sy)
                for (int sx = x * divisor; sx < std::min(layer.width(), (x + 1) * divisor); ++sx) {
                    const PF_Pixel& p = layer.at(sx, sy);
                    alpha += p.alpha;
                    // Colour is weighted by alpha, so transparent pixels add no colour: alpha 255
                    // with red 200 next to alpha 0 with red 0 gives red (51000+127)/255 = 200 and
                    // alpha (255+1)/2 = 128.
                    red += uint32_t(p.red) * p.alpha;
                    green += uint32_t(p.green) * p.alpha;
                    blue += uint32_t(p.blue) * p.alpha;
                    ++count;
                }
            PF_Pixel& out = reduced.at(x, y);
            out.alpha = static_cast<A_u_char>((alpha + count / 2) / count);
            // A fully transparent block keeps the zero colour it was constructed with.
            if (alpha > 0) {
                out.red = static_cast<A_u_char>((red + alpha / 2) / alpha);
                out.green = static_cast<A_u_char>((green + alpha / 2) / alpha);
                out.blue = static_cast<A_u_char>((blue + alpha / 2) / alpha);
            }
        }
    return reduced;
}

Layer makeDefaultLayer(int width, int height)
{
    // A rounded rectangle covering the middle of the frame whose edge fades over a band, on a fully
    // transparent background; inside, a grey ramp so that the input's colour visibly plays no part.
    Layer layer(width, height);
    const double cx = width / 2.0, cy = height / 2.0;
    const double halfW = width * 0.32, halfH = height * 0.32;
    const double radius = std::min(halfW, halfH) * 0.5;
    // The fade band is at least one pixel wide.
    const double feather = std::max(1.0, std::min(width, height) * 0.06);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = std::abs(x + 0.5 - cx) - (halfW - radius);
            const double py = std::abs(y + 0.5 - cy) - (halfH - radius);
            // Signed distance to the inner box, negative inside; subtracting radius below rounds
            // its corners.
            const double outside = std::hypot(std::max(px, 0.0), std::max(py, 0.0)) + std::min(std::max(px, py), 0.0);
            const double distance = outside - radius; // negative inside the shape
            // Coverage is 0.5 on the edge and reaches 0 half a band outside it.
            const double coverage = std::clamp(0.5 - distance / feather, 0.0, 1.0);
            PF_Pixel& pixel = layer.at(x, y);
            pixel.alpha = static_cast<A_u_char>(std::lround(coverage * 255.0));
            // Grey runs from 0 at the left to 255 at the right; a one-pixel-wide layer gets 128.
            const auto grey = static_cast<A_u_char>(width > 1 ? 255 * x / (width - 1) : 128);
            pixel.red = pixel.green = pixel.blue = pixel.alpha != 0 ? grey : 0;
        }
    }
    return layer;
}

} // namespace vorlane::sim
