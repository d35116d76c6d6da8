// The handle that marks one stop under the gradient bar: a small house whose roof points up at the
// bar and whose body shows the stop's colour in a square swatch over white.
#pragma once

#include "editor/gradient_designer.h"

namespace vorlane {

class GradientDesigner::ColourPoint : public juce::Component {
public:
    ColourPoint(double position, juce::Colour colour);

    double getPosition() const { return position; }
    juce::Colour getColour() const { return colour; }

    // Draws at any size whose height is at least its width. Pixels beside the swatch and beside
    // the roof are left as they were.
    void paint(juce::Graphics& g) override;

private:
    const double position;
    const juce::Colour colour;
};

} // namespace vorlane
