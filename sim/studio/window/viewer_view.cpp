#include "viewer_view.h"

namespace vorlane::studio {

namespace {

constexpr float kCheckerCell = 12.0f;
constexpr int kCaptionHeight = 22;

} // namespace

void ViewerView::setZoom(double zoom)
{
    zoom_ = zoom;
    repaint();
}

void ViewerView::show(const juce::Image& frame, const juce::String& caption)
{
    image = frame;
    text = caption;
    repaint();
}

juce::Rectangle<float> ViewerView::imageArea() const
{
    const auto area = getLocalBounds().withTrimmedBottom(kCaptionHeight).reduced(8).toFloat();
    if (!image.isValid() || area.isEmpty())
        return {};
    const float w = static_cast<float>(image.getWidth()), h = static_cast<float>(image.getHeight());
    const float s = zoom_ > 0.0 ? static_cast<float>(zoom_) : std::min(area.getWidth() / w, area.getHeight() / h);
    return juce::Rectangle<float>(w * s, h * s).withCentre(area.getCentre());
}

void ViewerView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1e1e1e));
    const auto area = imageArea();
    if (!area.isEmpty()) {
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(getLocalBounds().withTrimmedBottom(kCaptionHeight));
        g.fillCheckerBoard(area, kCheckerCell, kCheckerCell, juce::Colour(0xff9a9a9a), juce::Colour(0xff6a6a6a));
        g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
        g.drawImage(image, area);
    }
    g.setColour(juce::Colour(0xffc8c8c8));
    g.setFont(14.0f);
    g.drawText(text, getLocalBounds().removeFromBottom(kCaptionHeight).reduced(8, 0), juce::Justification::centredLeft);
}

} // namespace vorlane::studio
