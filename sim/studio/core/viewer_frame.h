// The viewer's picture of a frame: the effect renders the layer at a time, and the result becomes an
// image the window can draw (premultiplied, as JUCE draws).
#pragma once

#include "model/instance.h"
#include "model/layer.h"

#include <juce_graphics/juce_graphics.h>

namespace vorlane::studio {

class ViewerFrame {
public:
    // Renders the frame at seconds from input; throws std::runtime_error when the effect fails it.
    void render(sim::Instance& instance, sim::Layer& input, double seconds);

    const juce::Image& image() const { return image_; }

private:
    sim::Layer output;
    juce::Image image_;
};

// Copies a layer into an image of its size (made or reused), premultiplying by alpha.
void copyLayerToImage(const sim::Layer& layer, juce::Image& image);

} // namespace vorlane::studio
