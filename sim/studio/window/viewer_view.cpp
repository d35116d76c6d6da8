/*
 * Shows a rendered frame over a checkerboard at a zoom and pan, and keeps its picture at the
 * display's physical pixels. show records the frame. When the frame lands where the previous one
 * did, it updates the picture at once and repaints only the changed region; otherwise it flags a
 * full rebuild for paint. zoom_ of 0 means fit, and pan_ offsets the layer from its centred
 * position. Every change that can alter autoDivisor (show, zoom, resize, display scale) captures
 * the divisor first, then passes it to detailMayHaveChanged, which calls onAutoDivisorChanged when
 * it differs.
 */
#include "viewer_view.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vorlane::studio {

namespace {

// In points; placement scales it to physical pixels for the checkerboard.
constexpr float kCheckerCell = 12.0f;
constexpr int kCaptionHeight = 22;
constexpr int kMargin = 8;
// What a wheel's notch scrolls, in points: JUCE reports a notch as about 0.2.
constexpr float kPointsPerWheelUnit = 200.0f;
// The zooms the View commands and Ctrl+wheel step through.
constexpr std::array<double, 15> kZoomLadder{1.0 / 16, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 1.0,
                                             1.5,      2.0,     3.0,     4.0,     6.0,     8.0,     16.0};
// Zooms from setZoom, zoomStep and the wheel are clamped between the ladder's two ends.
constexpr double kLeastZoom = kZoomLadder.front();
constexpr double kMostZoom = kZoomLadder.back();

} // namespace

ViewerView::ViewerView()
{
    // It paints every pixel of its own, so the window paints nothing under it.
    setOpaque(true);
}

void ViewerView::show(const sim::Layer& shown, int width, int height, const juce::String& caption)
{
    // Captured before the new size is taken, since in fit mode the layer's size changes the shown
    // zoom and so the divisor.
    const int before = autoDivisor();
    frame_ = &shown;
    layerWidth = width;
    layerHeight = height;
    text = caption;
    // A frame that lands where the last one did has its picture made now, so that only the part that
    // shows something else (where the frame is not transparent, as a rule) is painted again.
    const std::optional<ViewerPlacement> place = placement(displayScale);
    // The picture can be reused only when it exists and was made for this same placement.
    if (place && picture.image().isValid() && *place == pictured) {
        const juce::Rectangle<int> changed = picture.paint(shown, *place);
        frameChanged = false;
        // changed is in physical pixels; it is divided back into points and grown by one point to
        // cover rounding. The caption is repainted because its text may have changed.
        repaint((changed.toFloat() / displayScale).getSmallestIntegerContainer().expanded(1));
        repaint(getLocalBounds().removeFromBottom(kCaptionHeight));
    } else {
        frameChanged = true;
        repaint();
    }
    detailMayHaveChanged(before);
}

std::optional<ViewerPlacement> ViewerView::placement(float scale) const
{
    // No placement before the first frame or for a frame or layer without width, which also avoids
    // dividing by zero below.
    if (frame_ == nullptr || frame_->width() <= 0 || layerWidth <= 0)
        return std::nullopt;
    const juce::Point<float> corner = layerCorner() * scale;
    // The frame may be smaller than the layer, e.g. zoom 0.5 on a 2x display, layer width 1920,
    // frame width 960: 0.5 × 2 × 1920 / 960 = 2 display pixels per frame pixel.
    const double pixelsPerFramePixel = shownZoom() * scale * layerWidth / frame_->width();
    const juce::Rectangle<int> area = (frameArea() * scale).getSmallestIntegerContainer();
    return placeFrame(frame_->width(), frame_->height(), {corner.x, corner.y}, pixelsPerFramePixel, area,
                      juce::roundToInt(kCheckerCell * scale));
}

juce::Rectangle<float> ViewerView::frameArea() const
{
    return getLocalBounds().withTrimmedBottom(kCaptionHeight).reduced(kMargin).toFloat();
}

double ViewerView::shownZoom() const
{
    if (zoom_ > 0.0)
        return zoom_;
    const auto area = frameArea();
    if (layerWidth <= 0 || layerHeight <= 0 || area.isEmpty())
        return 1.0;
    // The fit is the smaller of the two ratios so the whole layer shows, e.g. an 800 × 400 area
    // and a 1920 × 1080 layer give min(0.417, 0.370) = 0.370.
    return std::min(area.getWidth() / layerWidth, area.getHeight() / layerHeight);
}

juce::Point<float> ViewerView::layerCorner() const
{
    const double z = shownZoom();
    // With no pan the layer is centred in the frame area; pan_ shifts it from there.
    return frameArea().getCentre() + pan_ -
           juce::Point<float>(static_cast<float>(layerWidth * z / 2), static_cast<float>(layerHeight * z / 2));
}

juce::Point<float> ViewerView::layerPointAt(juce::Point<float> viewPoint) const
{
    // The inverse of layerCorner plus zoom: view points back to layer pixels.
    return (viewPoint - layerCorner()) / static_cast<float>(shownZoom());
}

int ViewerView::autoDivisor() const
{
    const double pixelsPerLayerPixel = shownZoom() * displayScale;
    // For example, 0.25 display pixels per layer pixel gives 4, 0.4 gives floor(2.5) = 2, and 1 or
    // more gives 1; the small epsilon keeps a quotient such as 2.9999… from a third falling to 2.
    return std::clamp(static_cast<int>(std::floor(1.0 / pixelsPerLayerPixel + 1e-9)), 1, 4);
}

void ViewerView::detailMayHaveChanged(int divisorBefore)
{
    if (frame_ != nullptr && autoDivisor() != divisorBefore && onAutoDivisorChanged)
        onAutoDivisorChanged();
}

void ViewerView::setZoom(double zoom)
{
    // Fitting also drops any pan, so the layer returns to the centre.
    if (zoom <= 0.0) {
        const int before = autoDivisor();
        zoom_ = 0.0;
        pan_ = {};
        repaint();
        detailMayHaveChanged(before);
        return;
    }
    zoomAbout(zoom, frameArea().getCentre());
}

void ViewerView::zoomAbout(double zoom, juce::Point<float> about)
{
    const int before = autoDivisor();
    const double from = shownZoom();
    const double to = std::clamp(zoom, kLeastZoom, kMostZoom);
    // The layer point under `about` stays there: its distance from the corner scales with the zoom.
    const juce::Point<float> corner = layerCorner();
    const juce::Point<float> newCorner = about - (about - corner) * static_cast<float>(to / from);
    zoom_ = to;
    // pan_ is cleared first so that layerCorner gives the unpanned corner at the new zoom; the pan
    // is whatever separates that from newCorner. For example, going from zoom 1 to 2 about
    // (100,100) with the corner at (0,0), the new corner is 100 − 100 × 2 = −100.
    pan_ = {};
    pan_ = newCorner - layerCorner();
    repaint();
    detailMayHaveChanged(before);
}

void ViewerView::zoomStep(bool in)
{
    const double now = shownZoom();
    // Picks the nearest rung strictly beyond the current zoom, with 0.1 % tolerance so a zoom
    // already on a rung moves on, e.g. fit at 0.42 steps in to 0.5 and out to 1/3. With no rung
    // beyond, it stays at the ladder's end.
    double next = in ? kMostZoom : kLeastZoom;
    for (const double z : kZoomLadder)
        if (in ? z > now * 1.001 : z < now * 0.999)
            next = in ? std::min(next, z) : std::max(next, z);
    const juce::Point<float> pointer = getMouseXYRelative().toFloat();
    zoomAbout(next, frameArea().contains(pointer) && isMouseOver() ? pointer : frameArea().getCentre());
}

void ViewerView::panBy(juce::Point<float> points)
{
    pan_ += points;
    repaint();
}

juce::String ViewerView::zoomText() const
{
    const juce::String percent = juce::String(juce::roundToInt(shownZoom() * 100.0)) + " %";
    return zoom_ > 0.0 ? percent : "Fit (" + percent + ")";
}

void ViewerView::resized()
{
    // A resize changes the frame area, and with it the fit zoom and the divisor.
    const int before = autoDivisor();
    repaint();
    detailMayHaveChanged(before);
}

void ViewerView::paint(juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The physical scale is known only from a graphics context, so a move to a display of another
    // scale is first noticed here.
    if (scale != displayScale) {
        const int before = autoDivisor();
        displayScale = scale;
        // Painting is no time to render: the frame at the new detail comes after.
        juce::MessageManager::callAsync([view = juce::Component::SafePointer<ViewerView>(this), before] {
            if (view != nullptr)
                view->detailMayHaveChanged(before);
        });
    }
    if (const std::optional<ViewerPlacement> place = placement(scale)) {
        if (frameChanged || !(*place == pictured)) {
            picture.paint(*frame_, *place);
            pictured = *place;
            frameChanged = false;
        }
        if (picture.image().isValid()) {
            // At the display's own pixels: the copy takes no resampling.
            juce::Graphics::ScopedSaveState state(g);
            // Drawing in physical pixels puts the picture's pixels one to one on the display's.
            g.addTransform(juce::AffineTransform::scale(1.0f / scale));
            g.drawImageAt(picture.image(), pictured.visible.getX(), pictured.visible.getY());
        }
        // Around the picture only: its pixels are painted once.
        g.excludeClipRegion((pictured.visible.toFloat() / scale).getSmallestIntegerContainer().reduced(1));
    }
    // Fills everything outside the excluded picture region, including the whole view when no frame
    // is shown yet.
    g.fillAll(juce::Colour(0xff1e1e1e));
    g.setColour(juce::Colour(0xffc8c8c8));
    g.setFont(14.0f);
    g.drawText(text + "   zoom " + zoomText(), getLocalBounds().removeFromBottom(kCaptionHeight).reduced(kMargin, 0),
               juce::Justification::centredLeft);
}

void ViewerView::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isMiddleButtonDown()) {
        panningFrom = e.position;
    } else if (juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::spaceKey)) {
        panningFrom = e.position;
        if (onSpacePan)
            onSpacePan();
    }
}

void ViewerView::mouseDrag(const juce::MouseEvent& e)
{
    // Drags that did not start as a pan are ignored.
    if (!panningFrom)
        return;
    panBy(e.position - *panningFrom);
    panningFrom = e.position;
}

void ViewerView::mouseUp(const juce::MouseEvent&)
{
    panningFrom.reset();
}

void ViewerView::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.mods.isCommandDown()) {
        // Each notch multiplies the zoom by 1.25, e.g. deltaY 0.4 is two notches, ×1.5625;
        // scrolling the other way divides it instead.
        const double notches = (wheel.deltaY != 0.0f ? wheel.deltaY : wheel.deltaX) / 0.2;
        zoomAbout(shownZoom() * std::pow(1.25, notches), e.position);
        return;
    }
    const float dx = wheel.deltaX * kPointsPerWheelUnit, dy = wheel.deltaY * kPointsPerWheelUnit;
    // Shift turns a vertical-only wheel into a sideways pan; a delta of 0.2 moves 40 points.
    panBy(e.mods.isShiftDown() && dx == 0.0f ? juce::Point<float>(dy, 0.0f) : juce::Point<float>(dx, dy));
}

} // namespace vorlane::studio
