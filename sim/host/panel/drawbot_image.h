// A Drawbot image as the host's supplier makes it from the effect's pixels: rows of 24-bit pixels
// that stay in the effect's memory, which must outlive the image.
#pragma once

#include "drawbot_suites.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vorlane::sim {

// The largest image the supplier wraps, in pixels on a side.
constexpr int kMaxDrawbotImageSide = 16384;

class DrawbotImage {
public:
    // The buffer is read, not copied; check it with bufferProblem first.
    DrawbotImage(int width, int height, int rowBytes, DRAWBOT_PixelLayout layout, const void* data);

    // Why NewImageFromBuffer refuses these arguments: no data, a size outside 1..kMaxDrawbotImageSide,
    // a layout this host does not read (only 24-bit BGR and RGB), or a stride shorter than a row.
    static std::optional<std::string> bufferProblem(int width, int height, int rowBytes, DRAWBOT_PixelLayout layout,
                                                    const void* data);

    int width() const { return width_; }
    int height() const { return height_; }

    // Red, green, blue of the pixel at (x, y), which must lie inside the image.
    std::array<uint8_t, 3> rgb(int x, int y) const
    {
        const uint8_t* p = row(y) + static_cast<size_t>(x) * 3;
        return blueFirst ? std::array<uint8_t, 3>{p[2], p[1], p[0]} : std::array<uint8_t, 3>{p[0], p[1], p[2]};
    }

    // The bytes of row y (0 to height - 1), three to a pixel. Red is byte redByte() of a pixel,
    // green byte 1 and blue byte 2 - redByte().
    const uint8_t* row(int y) const { return pixels + static_cast<size_t>(y) * rowBytes; }
    int redByte() const { return blueFirst ? 2 : 0; }

    // Whether the pixels are as they were when the image was made: the effect may not change or
    // free them while the host holds the image.
    bool unchangedSinceCreation() const { return checksum() == createdChecksum; }

private:
    uint64_t checksum() const;

    int width_;
    int height_;
    int rowBytes;
    bool blueFirst;
    const uint8_t* pixels;
    uint64_t createdChecksum;
};

} // namespace vorlane::sim
