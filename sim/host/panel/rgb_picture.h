// An opaque picture, as the panel is drawn: three bytes per pixel in the order red, green, blue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlane::sim {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint8_t* pixel(int x, int y) { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
    const uint8_t* pixel(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

// A rectangle of the canvas; right and bottom exclusive.
struct CanvasRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The rectangle on a canvas drawn at scale times the size.
inline CanvasRect scaled(CanvasRect r, int scale)
{
    return CanvasRect{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

} // namespace vorlane::sim
