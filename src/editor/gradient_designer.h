// The gradient as the expanded editor shows it: a bar filled with the gradient over a checkerboard,
// framed in grey, with a row of handles under it, one per stop. It is painted offscreen and takes no
// input; the parameter-bound editor uses the same layout at scale 1.0.
#pragma once

#include "editor/gradient_layout.h"
#include "gradient/ordered_gradient.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane {

class GradientDesigner : public juce::Component {
public:
    class ColourPoint;

    // The stops' entries (position, colour) become the gradient between two end entries. The
    // component is width × scale by height × scale pixels, each product truncated.
    GradientDesigner(const OrderedGradient& stops, int width, int height, float scale);
    ~GradientDesigner() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void setGradient(const OrderedGradient& stops);
    void addPoint(double position, juce::Colour colour, bool isEndEntry);
    void updateEndColours();

    const float scale;
    // The stops between an entry at 0.0 kept first and one at 1.0 kept last.
    OrderedGradient gradient;
    // Handle i marks entry i of gradient. The end entries' handles are never made children.
    juce::OwnedArray<ColourPoint> points;
    // The bar (gradientArea) and the handle row under it, at this designer's scale.
    GradientLayout layout;
};

} // namespace vorlane
