// The viewer's picture: a rendered frame placed on the display at a zoom, over a checkerboard where it
// is transparent, made at the display's own pixels so that the window copies it without resampling.
// Only the part of the frame the viewer shows is made; what stays the same from frame to frame (which
// frame pixel each display pixel shows, the checkerboard's cells) is kept until the placement changes.
#pragma once

#include "model/layer.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace vorlane::studio {

// Where a frame lands, in the display's pixels.
struct ViewerPlacement {
    juce::Rectangle<int> visible; // the display pixels the picture covers (inside the frame)
    double left = 0.0;            // where the frame's top-left corner is, off the visible part or not
    double top = 0.0;
    double pixelsPerFramePixel = 1.0;
    int checkerCell = 12; // the checkerboard's cells, in display pixels, anchored at the frame's corner

    bool operator==(const ViewerPlacement& other) const;
};

// A frame of width × height pixels, its corner at (left, top) of an area on the display and scaled so,
// clipped to the area (all in display pixels).
ViewerPlacement placeFrame(int width, int height, juce::Point<double> corner, double pixelsPerFramePixel,
                           juce::Rectangle<int> area, int checkerCell);

class ViewerPicture {
public:
    // Makes the picture of the frame as placed: an opaque image of the visible part's size, each of
    // its pixels the frame pixel under the pixel's centre over the checkerboard. Returns the display
    // pixels that now show something else: the part of the picture that changed when it was made
    // before at this placement and size (nothing at all for the same frame), else all of it.
    juce::Rectangle<int> paint(const sim::Layer& frame, const ViewerPlacement& placement);

    // Empty when nothing is visible.
    const juce::Image& image() const { return image_; }

private:
    // Which frame pixel each column and row of the visible part shows, and its checker parity.
    void mapPixels(int frameWidth, int frameHeight, const ViewerPlacement& placement);

    juce::Image image_;
    ViewerPlacement mapped;
    int mappedWidth = 0;
    int mappedHeight = 0;
    std::vector<int> columns;
    std::vector<int> rows;
    std::vector<uint8_t> columnParity;
    std::vector<uint8_t> rowParity;
};

// The checkerboard's two greys.
constexpr uint8_t kCheckerLight = 0x9a;
constexpr uint8_t kCheckerDark = 0x6a;

} // namespace vorlane::studio
