// The viewer: the rendered frame at the current time over a checkerboard where it is transparent,
// fitted to its area or at a zoom, panned, with a caption (time, frame, size) and the zoom beside it.
// The picture is made at the display's own pixels and kept until the frame or its placement changes.
// Pan: drag with the middle button, or with Space held; scroll with the wheel (Shift: sideways).
// Zoom: Ctrl+wheel, or the View commands, about the pointer.
#pragma once

#include "model/layer.h"
#include "viewer_picture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace vorlane::studio {

class ViewerView : public juce::Component {
public:
    ViewerView();

    // 0 fits the layer to the view (and centres it); otherwise display points per layer pixel (1
    // for 100 %), keeping the layer point at the view's centre where it is.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // The zoom the layer is shown at: the fit's while fitting.
    double shownZoom() const;
    // One step up or down the zoom ladder, about the pointer when it is over the view, else about the
    // centre.
    void zoomStep(bool in);
    // Moves the layer by points on the display.
    void panBy(juce::Point<float> points);
    juce::Point<float> pan() const { return pan_; }

    // The frame to show, rendered from a layer of layerWidth × layerHeight pixels: smaller than the
    // layer below full resolution. The frame is read when the view paints, so it must outlive the
    // next paint or the next show.
    void show(const sim::Layer& frame, int layerWidth, int layerHeight, const juce::String& caption);
    // The divisor of the layer's size at which a frame still has a pixel for each of the display's
    // pixels it covers (1 to 4): what the Auto resolution renders.
    int autoDivisor() const;
    // Called when autoDivisor changes (a zoom, a display of another scale) while a frame is shown.
    std::function<void()> onAutoDivisorChanged;
    // A drag with Space held has begun to pan.
    std::function<void()> onSpacePan;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    // The frame shown, or nullptr before the first.
    const sim::Layer* frame() const { return frame_; }
    // The layer pixel position under a point of the view (fractions within a pixel).
    juce::Point<float> layerPointAt(juce::Point<float> viewPoint) const;

    // The zoom as the caption shows it, e.g. "Fit (37 %)" or "200 %".
    juce::String zoomText() const;

private:
    juce::Rectangle<float> frameArea() const;
    // Where the frame lands on a display of this scale; nothing before the first frame.
    std::optional<ViewerPlacement> placement(float scale) const;
    // The layer's top-left corner, in view points.
    juce::Point<float> layerCorner() const;
    void zoomAbout(double zoom, juce::Point<float> about);
    void detailMayHaveChanged(int divisorBefore);

    const sim::Layer* frame_ = nullptr;
    int layerWidth = 0;
    int layerHeight = 0;
    bool frameChanged = false;
    juce::String text;
    double zoom_ = 0.0;
    juce::Point<float> pan_;
    float displayScale = 1.0f;
    ViewerPicture picture;
    ViewerPlacement pictured;
    std::optional<juce::Point<float>> panningFrom;
};

} // namespace vorlane::studio
