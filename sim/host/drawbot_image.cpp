/*
 * A view over pixel rows of 24-bit colour owned by the caller, which are read in place rather than
 * copied. Pixels are returned as RGB for either byte order, and all pixels can be hashed.
 * bufferProblem must pass first, because the constructor already reads every pixel to take its
 * checksum.
 */
#include "drawbot_image.h"

namespace vorlane::sim {

// createdChecksum holds the hash of the pixels as they are when the image is made.
DrawbotImage::DrawbotImage(int width, int height, int stride, DRAWBOT_PixelLayout layout, const void* data)
    : w(width), h(height), rowBytes(stride), blueFirst(layout == kDRAWBOT_PixelLayout_24BGR),
      pixels(static_cast<const uint8_t*>(data)), createdChecksum(checksum())
{
}

std::optional<std::string> DrawbotImage::bufferProblem(int width, int height, int stride, DRAWBOT_PixelLayout layout,
                                                       const void* data)
{
    if (data == nullptr)
        return "no pixel data";
    if (width < 1 || height < 1 || width > kMaxDrawbotImageSide || height > kMaxDrawbotImageSide)
        return "size " + std::to_string(width) + " x " + std::to_string(height) + " out of bounds";
    if (layout != kDRAWBOT_PixelLayout_24BGR && layout != kDRAWBOT_PixelLayout_24RGB)
        return "pixel layout " + std::to_string(layout) + " not supported";
    // Each row needs three bytes per pixel: a width of 10 needs a stride of at least 30. Any bytes
    // beyond that are padding.
    if (stride < 3 * width)
        return "row stride " + std::to_string(stride) + " shorter than a row of " + std::to_string(3 * width) +
               " bytes";
    return std::nullopt;
}

std::array<uint8_t, 3> DrawbotImage::rgb(int x, int y) const
{
    // There is no bounds check: x must be below width and y below height.
    const uint8_t* p = pixels + static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) * 3;
    return blueFirst ? std::array<uint8_t, 3>{p[2], p[1], p[0]} : std::array<uint8_t, 3>{p[0], p[1], p[2]};
}

uint64_t DrawbotImage::checksum() const
{
    // FNV-1a over the pixels of every row (the padding after a row is not the image's).
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * rowBytes;
        // Only the 3·w bytes of pixels in each row are hashed, so padding contents never change
        // the checksum.
        for (int i = 0; i < 3 * w; ++i)
            hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

} // namespace vorlane::sim
