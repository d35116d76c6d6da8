#include "viewer_frame.h"

#include <stdexcept>

namespace vorlane::studio {

void copyLayerToImage(const sim::Layer& layer, juce::Image& image)
{
    if (!image.isValid() || image.getWidth() != layer.width() || image.getHeight() != layer.height() ||
        image.getFormat() != juce::Image::ARGB)
        image = juce::Image(juce::Image::ARGB, layer.width(), layer.height(), false, juce::SoftwareImageType());
    juce::Image::BitmapData bits(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < layer.height(); ++y) {
        auto* row = reinterpret_cast<juce::PixelARGB*>(bits.getLinePointer(y));
        const PF_Pixel* source = &layer.at(0, y);
        for (int x = 0; x < layer.width(); ++x) {
            const PF_Pixel& p = source[x];
            row[x].setARGB(p.alpha, p.red, p.green, p.blue);
            row[x].premultiply();
        }
    }
}

void ViewerFrame::render(sim::Instance& instance, sim::Layer& input, double seconds)
{
    if (output.width() != input.width() || output.height() != input.height())
        output = sim::Layer(input.width(), input.height());
    const sim::CommandOutcome outcome = instance.render(seconds, input, output);
    if (outcome.code != PF_Err_NONE)
        throw std::runtime_error("Render failed with code " + std::to_string(outcome.code));
    copyLayerToImage(output, picture);
}

} // namespace vorlane::studio
