#include "panel/drawbot_image.h"

#include <cstring>

namespace vorlane::sim {

DrawbotImage::DrawbotImage(int width, int height, int stride, DRAWBOT_PixelLayout layout, const void* data)
    : width_(width),
      height_(height),
      rowBytes(stride),
      blueFirst(layout == kDRAWBOT_PixelLayout_24BGR),
      pixels(static_cast<const uint8_t*>(data)),
      createdChecksum(checksum())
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
    if (stride < 3 * width)
        return "row stride " + std::to_string(stride) + " shorter than a row of " + std::to_string(3 * width) +
               " bytes";
    return std::nullopt;
}

uint64_t DrawbotImage::checksum() const
{
    // FNV-1a's step over 64-bit words in four lanes, whose multiplications overlap, then over the
    // bytes left at the end of a row. Every step is a bijection of its lane, so a change to any one
    // byte always changes the sum. The padding after a row is not the image's.
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t lanes[4] = {1469598103934665603ull, 1469598103934665603ull ^ 1, 1469598103934665603ull ^ 2,
                         1469598103934665603ull ^ 3};
    const size_t rowLength = static_cast<size_t>(width_) * 3;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * rowBytes;
        size_t i = 0;
        for (; i + sizeof lanes <= rowLength; i += sizeof lanes)
            for (int lane = 0; lane < 4; ++lane) {
                uint64_t word = 0;
                std::memcpy(&word, row + i + lane * sizeof word, sizeof word);
                lanes[lane] = (lanes[lane] ^ word) * kPrime;
            }
        for (; i < rowLength; ++i)
            lanes[0] = (lanes[0] ^ row[i]) * kPrime;
    }
    uint64_t sum = lanes[0];
    for (int lane = 1; lane < 4; ++lane)
        sum = (sum ^ lanes[lane]) * kPrime;
    return sum;
}

} // namespace vorlane::sim
