// The viewer: the rendered layer at the current time over a checkerboard where it is transparent,
// fitted to its area or at a chosen zoom, with the time and frame number.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane::studio {

class ViewerView : public juce::Component {
public:
    // 0 fits the image to the view; otherwise the scale (1 for 100 %).
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    void show(const juce::Image& frame, const juce::String& caption);

    void paint(juce::Graphics& g) override;

private:
    juce::Rectangle<float> imageArea() const;

    juce::Image image;
    juce::String text;
    double zoom_ = 0.0;
};

} // namespace vorlane::studio
