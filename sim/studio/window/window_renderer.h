// How the studio's window paints: JUCE's software renderer with one shortcut. An opaque image drawn
// at whole pixels, clipped by nothing but rectangles, is copied row by row instead of being blended
// pixel by pixel along an edge table. That is how the viewer's picture, made at the display's own
// pixels, reaches the window with every frame; the window gets the pixels JUCE's renderer writes.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vorlane::studio {

class WindowRenderer : public juce::LowLevelGraphicsSoftwareRenderer {
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawImage(const juce::Image& image, const juce::AffineTransform& transform) override;

private:
    // The copy, if the image lands at whole pixels under the clip as it stands; false when it does
    // not and JUCE's own drawing is needed.
    bool copyOpaque(const juce::Image& image, const juce::AffineTransform& transform);
};

// JUCE's look, painting through the renderer above. A window set to it paints its contents so: JUCE
// asks a window's look for the context it paints into.
class WindowLook : public juce::LookAndFeel_V4 {
public:
    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext(const juce::Image& image,
                                                                         juce::Point<int> origin,
                                                                         const juce::RectangleList<int>& clip) override;
};

} // namespace vorlane::studio
