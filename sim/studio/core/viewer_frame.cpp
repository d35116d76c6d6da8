#include "viewer_frame.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace vorlane::studio {

namespace {

// One premultiplied pixel in JUCE's ARGB layout (a 32-bit word, alpha in the top byte). Opaque and
// transparent pixels, nearly all of a layer, take no arithmetic.
inline uint32_t premultiplied(const PF_Pixel& p)
{
    const uint32_t a = p.alpha;
    if (a == 255)
        return 0xff000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
    if (a == 0)
        return 0;
    const auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | times(p.red) << 16 | times(p.green) << 8 | times(p.blue);
}

void copyRows(const sim::Layer& layer, const juce::Image::BitmapData& bits, int from, int to)
{
    for (int y = from; y < to; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits.getLinePointer(y));
        const PF_Pixel* source = &layer.at(0, y);
        for (int x = 0; x < layer.width(); ++x)
            row[x] = premultiplied(source[x]);
    }
}

// Below this many pixels a second thread costs more than it saves.
constexpr long kPixelsForTwoThreads = 256 * 256;

} // namespace

void copyLayerToImage(const sim::Layer& layer, juce::Image& image)
{
    if (!image.isValid() || image.getWidth() != layer.width() || image.getHeight() != layer.height() ||
        image.getFormat() != juce::Image::ARGB)
        image = juce::Image(juce::Image::ARGB, layer.width(), layer.height(), false, juce::SoftwareImageType());
    const juce::Image::BitmapData bits(image, juce::Image::BitmapData::writeOnly);
    const int h = layer.height();
    if (static_cast<long>(layer.width()) * h < kPixelsForTwoThreads) {
        copyRows(layer, bits, 0, h);
        return;
    }
    // The render spreads over every core; so does making its image, in two bands.
    std::thread lower([&] { copyRows(layer, bits, h / 2, h); });
    copyRows(layer, bits, 0, h / 2);
    lower.join();
}

void ViewerFrame::render(sim::Instance& instance, sim::Layer& input, double seconds)
{
    if (output.width() != input.width() || output.height() != input.height())
        output = sim::Layer(input.width(), input.height());
    const sim::CommandOutcome outcome = instance.render(seconds, input, output);
    if (outcome.code != PF_Err_NONE)
        throw std::runtime_error("Render failed with code " + std::to_string(outcome.code));
    copyLayerToImage(output, image_);
}

} // namespace vorlane::studio
