#include "window_renderer.h"

#include <cstring>

namespace vorlane::studio {

namespace {

using SavedState = juce::RenderingHelpers::SoftwareRendererSavedState;
using RectangleClip = SavedState::RectangleListRegionType;

// The source row's pixels into the destination row, as JUCE's renderer blends an opaque pixel: the
// same pixel, with an alpha of 255 where the destination has one.
void copyRow(const juce::Image::BitmapData& to, int toX, int y, const juce::Image::BitmapData& from, int fromX,
             int fromY, int width)
{
    const auto* source = reinterpret_cast<const juce::PixelRGB*>(from.getPixelPointer(fromX, fromY));
    if (to.pixelFormat == juce::Image::RGB) {
        std::memcpy(to.getPixelPointer(toX, y), source, static_cast<size_t>(width) * sizeof(juce::PixelRGB));
        return;
    }
    auto* out = reinterpret_cast<juce::PixelARGB*>(to.getPixelPointer(toX, y));
    for (int x = 0; x < width; ++x)
        out[x].set(source[x]);
}

} // namespace

void WindowRenderer::drawImage(const juce::Image& image, const juce::AffineTransform& transform)
{
    if (!copyOpaque(image, transform))
        juce::LowLevelGraphicsSoftwareRenderer::drawImage(image, transform);
}

bool WindowRenderer::copyOpaque(const juce::Image& image, const juce::AffineTransform& transform)
{
    SavedState& state = *stack;
    const auto* clip = dynamic_cast<const RectangleClip*>(state.clip.get());
    const juce::Image::PixelFormat target = state.image.getFormat();
    if (clip == nullptr || image.getFormat() != juce::Image::RGB || state.fillType.colour.getAlpha() != 255 ||
        (target != juce::Image::RGB && target != juce::Image::ARGB))
        return false;
    // Where JUCE's renderer takes an image to land at whole pixels, and which: a translation within
    // its tolerance, rounded to the nearest pixel unless it is more than an eighth of one off.
    const juce::AffineTransform t = state.transform.getTransformWith(transform);
    if (!SavedState::isOnlyTranslationAllowingError(t, 0.002f))
        return false;
    int x = static_cast<int>(t.getTranslationX() * 256.0f);
    int y = static_cast<int>(t.getTranslationY() * 256.0f);
    if (state.interpolationQuality != juce::Graphics::lowResamplingQuality && ((x | y) & 224) != 0)
        return false;
    x = (x + 128) >> 8;
    y = (y + 128) >> 8;

    const juce::Rectangle<int> landing =
        juce::Rectangle<int>(x, y, image.getWidth(), image.getHeight()).getIntersection(state.image.getBounds());
    const juce::Image::BitmapData from(image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to(state.image, juce::Image::BitmapData::readWrite);
    for (const juce::Rectangle<int>& part : clip->clip) {
        const juce::Rectangle<int> area = part.getIntersection(landing);
        for (int row = area.getY(); row < area.getBottom(); ++row)
            copyRow(to, area.getX(), row, from, area.getX() - x, row - y, area.getWidth());
    }
    return true;
}

std::unique_ptr<juce::LowLevelGraphicsContext> WindowLook::createGraphicsContext(const juce::Image& image,
                                                                                 juce::Point<int> origin,
                                                                                 const juce::RectangleList<int>& clip)
{
    return std::make_unique<WindowRenderer>(image, origin, clip);
}

} // namespace vorlane::studio
