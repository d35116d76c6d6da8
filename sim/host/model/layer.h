// An 8-bit image in the host's pixel order (alpha, red, green, blue), as handed to Render.
#pragma once

#include "pf_effect.h"

#include <cstdint>
#include <vector>

namespace vorlane::sim {

class Layer {
public:
    Layer() = default;
    // A transparent layer; rowPadding extra pixels at the end of each row (a stride larger than
    // the width).
    Layer(int width, int height, int rowPadding = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    PF_Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y) * stride + x]; }
    const PF_Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y) * stride + x]; }

    // The record the effect sees; it points into this layer.
    PF_LayerDef def();

    bool samePixels(const Layer& other) const;

private:
    int width_ = 0;
    int height_ = 0;
    int stride = 0;
    std::vector<PF_Pixel> pixels;
};

// The layer at 1/divisor of its size, as a host hands it at a lower resolution: each pixel the
// average of a divisor × divisor block (colours weighted by their alpha), the last row and column of
// blocks cut by the layer's edge. A divisor of 1 copies.
Layer reducedLayer(const Layer& layer, int divisor);

// The built-in layer: a soft-edged rounded shape on transparency, so that kept alpha shows.
Layer makeDefaultLayer(int width, int height);

} // namespace vorlane::sim
