#include "viewer_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace vorlane::studio {

namespace {

// Below this many pixels a second thread costs more than it saves.
constexpr long kPixelsForTwoThreads = 256 * 256;

// A frame pixel (straight alpha) over a grey, as the picture's blue, green and red bytes in the low
// three bytes of a word: each channel c·a + grey·(255 − a), rounded. Opaque and transparent pixels,
// nearly all of a layer, take no arithmetic.
inline uint32_t composite(const PF_Pixel& p, uint32_t grey)
{
    if (p.alpha == 255)
        return uint32_t(p.blue) | uint32_t(p.green) << 8 | uint32_t(p.red) << 16;
    if (p.alpha == 0)
        return grey * 0x010101u;
    const uint32_t a = p.alpha, behind = grey * (255 - a);
    const auto over = [a, behind](uint32_t c) { return (c * a + behind + 127) / 255; };
    return over(p.blue) | over(p.green) << 8 | over(p.red) << 16;
}

// The frame pixel under the centre of display pixel i, counted from the visible part's edge at
// `from`, for a frame whose edge is at `edge`.
int framePixelAt(int i, int from, double edge, double scale, int size)
{
    const double at = std::floor((from + i + 0.5 - edge) / scale);
    return std::clamp(static_cast<int>(at), 0, size - 1);
}

uint8_t parityAt(int i, int from, double edge, int cell)
{
    return static_cast<uint8_t>(static_cast<long>(std::floor((from + i - edge) / cell)) & 1);
}

// The bounds of the pixels a band of the picture changed, in the picture's pixels.
class ChangedRows {
public:
    // Notes where a row of three-byte pixels differs from what it was.
    void note(int y, const uint8_t* was, const uint8_t* now, size_t bytes)
    {
        size_t first = 0;
        while (first + 8 <= bytes && word(was + first) == word(now + first))
            first += 8;
        while (first < bytes && was[first] == now[first])
            ++first;
        if (first == bytes)
            return;
        size_t end = bytes;
        while (end >= first + 8 && word(was + end - 8) == word(now + end - 8))
            end -= 8;
        while (was[end - 1] == now[end - 1])
            --end;
        left = std::min(left, static_cast<int>(first / 3));
        right = std::max(right, static_cast<int>((end + 2) / 3));
        top = std::min(top, y);
        bottom = y + 1;
    }

    void add(const ChangedRows& other)
    {
        left = std::min(left, other.left);
        right = std::max(right, other.right);
        top = std::min(top, other.top);
        bottom = std::max(bottom, other.bottom);
    }

    juce::Rectangle<int> area() const
    {
        return right > left ? juce::Rectangle<int>::leftTopRightBottom(left, top, right, bottom)
                            : juce::Rectangle<int>();
    }

private:
    static uint64_t word(const uint8_t* bytes)
    {
        uint64_t w;
        std::memcpy(&w, bytes, sizeof w);
        return w;
    }

    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
};

} // namespace

bool ViewerPlacement::operator==(const ViewerPlacement& other) const
{
    return visible == other.visible && left == other.left && top == other.top &&
           pixelsPerFramePixel == other.pixelsPerFramePixel && checkerCell == other.checkerCell;
}

ViewerPlacement placeFrame(int width, int height, juce::Point<double> corner, double pixelsPerFramePixel,
                           juce::Rectangle<int> area, int checkerCell)
{
    ViewerPlacement placement;
    placement.left = corner.x;
    placement.top = corner.y;
    placement.pixelsPerFramePixel = pixelsPerFramePixel;
    placement.checkerCell = std::max(1, checkerCell);
    const juce::Rectangle<double> frame(corner.x, corner.y, width * pixelsPerFramePixel, height * pixelsPerFramePixel);
    // Display pixels whose centres fall on the frame.
    const int x0 = static_cast<int>(std::ceil(frame.getX() - 0.5));
    const int y0 = static_cast<int>(std::ceil(frame.getY() - 0.5));
    const int x1 = static_cast<int>(std::ceil(frame.getRight() - 0.5));
    const int y1 = static_cast<int>(std::ceil(frame.getBottom() - 0.5));
    placement.visible = juce::Rectangle<int>::leftTopRightBottom(x0, y0, x1, y1).getIntersection(area);
    return placement;
}

void ViewerPicture::mapPixels(int frameWidth, int frameHeight, const ViewerPlacement& placement)
{
    if (placement == mapped && frameWidth == mappedWidth && frameHeight == mappedHeight)
        return;
    const juce::Rectangle<int>& v = placement.visible;
    columns.resize(static_cast<size_t>(v.getWidth()));
    columnParity.resize(columns.size());
    for (int i = 0; i < v.getWidth(); ++i) {
        columns[i] = framePixelAt(i, v.getX(), placement.left, placement.pixelsPerFramePixel, frameWidth);
        columnParity[i] = parityAt(i, v.getX(), placement.left, placement.checkerCell);
    }
    rows.resize(static_cast<size_t>(v.getHeight()));
    rowParity.resize(rows.size());
    for (int i = 0; i < v.getHeight(); ++i) {
        rows[i] = framePixelAt(i, v.getY(), placement.top, placement.pixelsPerFramePixel, frameHeight);
        rowParity[i] = parityAt(i, v.getY(), placement.top, placement.checkerCell);
    }
    mapped = placement;
    mappedWidth = frameWidth;
    mappedHeight = frameHeight;
}

juce::Rectangle<int> ViewerPicture::paint(const sim::Layer& frame, const ViewerPlacement& placement)
{
    const juce::Rectangle<int>& v = placement.visible;
    if (v.isEmpty() || frame.width() <= 0 || frame.height() <= 0) {
        const juce::Rectangle<int> was = image_.isValid() ? mapped.visible : juce::Rectangle<int>();
        image_ = {};
        return was;
    }
    const bool samePlace =
        image_.isValid() && placement == mapped && frame.width() == mappedWidth && frame.height() == mappedHeight;
    mapPixels(frame.width(), frame.height(), placement);
    if (!image_.isValid() || image_.getWidth() != v.getWidth() || image_.getHeight() != v.getHeight())
        image_ = juce::Image(juce::Image::RGB, v.getWidth(), v.getHeight(), false, juce::SoftwareImageType());
    const juce::Image::BitmapData bits(image_, juce::Image::BitmapData::readWrite);
    const uint32_t greys[2] = {kCheckerLight, kCheckerDark};
    const size_t width = columns.size();
    const size_t rowBytes = width * 3;
    const auto paintRows = [&](int from, int to, ChangedRows& changed) {
        std::vector<uint8_t> before(samePlace ? rowBytes : 0);
        for (int y = from; y < to; ++y) {
            uint8_t* const line = bits.getLinePointer(y);
            if (samePlace)
                std::memcpy(before.data(), line, rowBytes);
            uint8_t* out = line;
            const PF_Pixel* source = &frame.at(0, rows[y]);
            const uint8_t rowParityHere = rowParity[y];
            // Four bytes stored for each three-byte pixel, the fourth overwritten by the next; the
            // row's last pixel is stored byte by byte so as not to write past the row.
            for (size_t x = 0; x + 1 < width; ++x, out += 3) {
                const uint32_t bgr = composite(source[columns[x]], greys[columnParity[x] ^ rowParityHere]);
                std::memcpy(out, &bgr, 4);
            }
            const uint32_t last = composite(source[columns[width - 1]], greys[columnParity[width - 1] ^ rowParityHere]);
            out[0] = static_cast<uint8_t>(last);
            out[1] = static_cast<uint8_t>(last >> 8);
            out[2] = static_cast<uint8_t>(last >> 16);
            if (samePlace)
                changed.note(y, before.data(), line, rowBytes);
        }
    };
    const int h = v.getHeight();
    ChangedRows upper, lower;
    if (static_cast<long>(v.getWidth()) * h < kPixelsForTwoThreads) {
        paintRows(0, h, upper);
    } else {
        // The render spreads over every core; so does its picture, in two bands.
        std::thread lowerBand([&] { paintRows(h / 2, h, lower); });
        paintRows(0, h / 2, upper);
        lowerBand.join();
    }
    if (!samePlace)
        return v;
    upper.add(lower);
    const juce::Rectangle<int> changed = upper.area();
    return changed.isEmpty() ? changed : changed + v.getPosition();
}

} // namespace vorlane::studio
