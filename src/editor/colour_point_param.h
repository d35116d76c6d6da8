// A stop handle of the parameter-bound editor. It holds no stop of its own: its colour, opacity and
// position are the values of the parameter triplet it is bound to. Dragged, it moves its stop along
// the bar; dragged more than 50 pixels above or below the handle row, it removes its stop; pressed
// with the right button, it opens the host's colour picker.
#pragma once

#include "editor/gradient_designer_param.h"

namespace vorlane {

class GradientDesignerParam::ColourPointParam : public juce::Component {
public:
    ColourPointParam(GradientDesignerParam& owner, int triplet);

    void bindToTriplet(int triplet);

    double getPosition() const;
    void setPosition(double position);

    // Red, green and blue from the colour parameter's pixel; alpha from the opacity parameter (the
    // pixel's own alpha byte is not read).
    juce::Colour getPointColour() const;

    // The pixel takes the colour's alpha, red, green and blue; with withOpacity the opacity takes
    // the colour's alpha in percent as well.
    void setPointColour(juce::Colour colour, bool withOpacity);

    // Right button: pick the colour with the host's picker (the opacity stays). Otherwise: note
    // where in the handle the press lies, so that a drag keeps that offset to the pointer.
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

private:
    void pickColour();

    GradientDesignerParam& owner;
    int colourParam = 0;
    int opacityParam = 0;
    int positionParam = 0;
    juce::ComponentDragger dragger;
};

} // namespace vorlane
