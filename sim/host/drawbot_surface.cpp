#include "drawbot_surface.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace vorlane::sim {

namespace {

// An affine map of row vectors: (x, y) → (x·a + y·c + e, x·b + y·d + f).
struct Affine {
    double a, b, c, d, e, f;

    static Affine of(const DRAWBOT_MatrixF32& m)
    {
        return {m.mat[0][0], m.mat[0][1], m.mat[1][0], m.mat[1][1], m.mat[2][0], m.mat[2][1]};
    }

    double x(double px, double py) const { return px * a + py * c + e; }
    double y(double px, double py) const { return px * b + py * d + f; }

    std::optional<Affine> inverse() const
    {
        const double det = a * d - b * c;
        if (!std::isfinite(det) || std::abs(det) < 1e-12)
            return std::nullopt;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine{ia, ib, ic, id, -(e * ia + f * ic), -(e * ib + f * id)};
    }
};

DRAWBOT_MatrixF32 multiply(const DRAWBOT_MatrixF32& first, const DRAWBOT_MatrixF32& then)
{
    DRAWBOT_MatrixF32 product{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                product.mat[r][c] += first.mat[r][k] * then.mat[k][c];
    return product;
}

DRAWBOT_MatrixF32 identity()
{
    DRAWBOT_MatrixF32 m{};
    m.mat[0][0] = m.mat[1][1] = m.mat[2][2] = 1.0f;
    return m;
}

struct Sample {
    double rgb[3] = {0, 0, 0};
    double coverage = 0; // 0..1: how much of the canvas pixel the image covers
};

Sample nearest(const DrawbotImage& image, double u, double v)
{
    Sample s;
    const double iu = std::floor(u), iv = std::floor(v);
    if (iu < 0 || iv < 0 || iu >= image.width() || iv >= image.height())
        return s;
    const auto p = image.rgb(static_cast<int>(iu), static_cast<int>(iv));
    for (int i = 0; i < 3; ++i)
        s.rgb[i] = p[i];
    s.coverage = 1;
    return s;
}

// The area average of the image over [u0, u1) × [v0, v1).
Sample areaAverage(const DrawbotImage& image, double u0, double u1, double v0, double v1)
{
    Sample s;
    const double footprint = (u1 - u0) * (v1 - v0);
    if (footprint <= 0)
        return s;
    const int x0 = std::max(0, static_cast<int>(std::floor(u0)));
    const int x1 = std::min(image.width(), static_cast<int>(std::ceil(u1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(v0)));
    const int y1 = std::min(image.height(), static_cast<int>(std::ceil(v1)));
    double covered = 0;
    for (int y = y0; y < y1; ++y) {
        const double wy = std::min(v1, y + 1.0) - std::max(v0, double(y));
        for (int x = x0; x < x1; ++x) {
            const double weight = wy * (std::min(u1, x + 1.0) - std::max(u0, double(x)));
            if (weight <= 0)
                continue;
            const auto p = image.rgb(x, y);
            for (int i = 0; i < 3; ++i)
                s.rgb[i] += p[i] * weight;
            covered += weight;
        }
    }
    if (covered <= 0)
        return s;
    for (double& channel : s.rgb)
        channel /= covered;
    s.coverage = std::min(1.0, covered / footprint);
    return s;
}

// What one canvas pixel covers of the image along one axis, when the transform keeps the axes
// apart: it spans [low, high) in image pixels and reaches image pixels first up to end, pixel k by
// weights[k - first]. These are the very values the area average computes pixel by pixel; whole
// says that every weight is exactly 1.
struct AxisSpan {
    double low;
    double high;
    int first;
    int end;
    size_t weightsAt; // into the weights of its axis
    bool whole;
};

// The spans of canvas pixels `from` up to `to` along one axis, and their weights, one after the
// other. toImage maps a canvas coordinate to the image's.
struct AxisCover {
    std::vector<AxisSpan> spans;
    std::vector<double> weights;

    template <typename ToImage>
    AxisCover(int from, int to, int imageSize, ToImage toImage)
    {
        for (int c = from; c < to; ++c) {
            const double a = toImage(double(c)), b = toImage(c + 1.0);
            AxisSpan span{std::min(a, b), std::max(a, b), 0, 0, weights.size(), true};
            span.first = std::max(0, static_cast<int>(std::floor(span.low)));
            span.end = std::min(imageSize, static_cast<int>(std::ceil(span.high)));
            for (int k = span.first; k < span.end; ++k) {
                weights.push_back(std::min(span.high, k + 1.0) - std::max(span.low, double(k)));
                span.whole = span.whole && weights.back() == 1.0;
            }
            spans.push_back(span);
        }
    }
    const double* weightsOf(const AxisSpan& span) const { return weights.data() + span.weightsAt; }
};

// c rounded half away from zero, as std::lround does; c is never negative here.
uint8_t roundedChannel(double c)
{
    const long whole = static_cast<long>(c);
    return static_cast<uint8_t>(c - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole);
}

// Lays the sample over the canvas pixel p with the opacity given, as far as it covers the pixel.
void blendOnto(uint8_t* p, const Sample& s, double opacity)
{
    const double a = opacity * s.coverage;
    if (a <= 0)
        return;
    for (int i = 0; i < 3; ++i)
        p[i] = roundedChannel(s.rgb[i] * a + p[i] * (1 - a));
}

// For each image column from `from` up to `to`, the sums of red, green and blue over the image
// rows of a span, three to a column.
void sumColumns(const DrawbotImage& image, const AxisSpan& rows, int from, int to, std::vector<int>& sums)
{
    std::fill(sums.begin(), sums.end(), 0);
    for (int v = rows.first; v < rows.end; ++v) {
        int* sum = sums.data();
        for (int u = from; u < to; ++u, sum += 3) {
            const auto p = image.rgb(u, v);
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
        }
    }
}

// The weighted sums of one canvas pixel's footprint and the weight they cover, image row by image
// row, as the area average takes them.
double weightedSums(const DrawbotImage& image, const AxisCover& columns, const AxisSpan& column,
                    const AxisCover& rows, const AxisSpan& row, double (&sums)[3])
{
    double covered = 0;
    const double* wy = rows.weightsOf(row);
    for (int v = row.first; v < row.end; ++v, ++wy) {
        const double* wx = columns.weightsOf(column);
        for (int u = column.first; u < column.end; ++u, ++wx) {
            const double weight = *wy * *wx;
            if (weight <= 0)
                continue;
            const auto p = image.rgb(u, v);
            for (int i = 0; i < 3; ++i)
                sums[i] += p[i] * weight;
            covered += weight;
        }
    }
    return covered;
}

// The area averages of canvas pixels x0..x1 × y0..y1 laid onto the canvas, for a map from canvas to
// user space that keeps the axes apart (no rotation, no shear): each pixel gets exactly what the
// area average gives it, from weights worked out once per row and column. Where a pixel covers
// whole image pixels only, every weight is 1 and the weighted sums are sums of whole numbers,
// which integers add exactly and in any order: the image rows under a canvas row are then summed
// once per image column, and each pixel adds up its columns.
void drawAxisAligned(RgbPicture& canvas, const DrawbotImage& image, const Affine& toUser, DRAWBOT_PointF32 origin,
                     double opacity, int x0, int x1, int y0, int y1)
{
    if (x0 >= x1 || y0 >= y1)
        return;
    const AxisCover columns(x0, x1, image.width(), [&](double cx) { return toUser.x(cx, y0) - origin.x; });
    const AxisCover rows(y0, y1, image.height(), [&](double cy) { return toUser.y(x0, cy) - origin.y; });
    int firstColumn = image.width(), endColumn = 0;
    for (const AxisSpan& column : columns.spans) {
        firstColumn = std::min(firstColumn, column.first);
        endColumn = std::max(endColumn, column.end);
    }
    std::vector<int> columnSums(static_cast<size_t>(std::max(0, endColumn - firstColumn)) * 3);

    for (int y = y0; y < y1; ++y) {
        const AxisSpan& row = rows.spans[static_cast<size_t>(y - y0)];
        if (row.whole)
            sumColumns(image, row, firstColumn, endColumn, columnSums);
        uint8_t* pixel = canvas.pixel(x0, y);
        for (const AxisSpan& column : columns.spans) {
            uint8_t* p = pixel;
            pixel += 3;
            const double footprint = (column.high - column.low) * (row.high - row.low);
            if (footprint <= 0)
                continue;
            Sample s;
            double covered = 0;
            if (row.whole && column.whole) {
                int sums[3] = {0, 0, 0};
                const int* sum = &columnSums[static_cast<size_t>(column.first - firstColumn) * 3];
                for (int u = column.first; u < column.end; ++u, sum += 3)
                    for (int i = 0; i < 3; ++i)
                        sums[i] += sum[i];
                for (int i = 0; i < 3; ++i)
                    s.rgb[i] = sums[i];
                covered = static_cast<double>(row.end - row.first) * (column.end - column.first);
            } else {
                covered = weightedSums(image, columns, column, rows, row, s.rgb);
            }
            if (covered <= 0)
                continue;
            for (double& channel : s.rgb)
                channel /= covered;
            s.coverage = std::min(1.0, covered / footprint);
            blendOnto(p, s, opacity);
        }
    }
}

} // namespace

DrawbotSurface::DrawbotSurface(RgbPicture& target, CanvasRect area) : canvas(target), clip(area), current(identity())
{
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, canvas.width);
    clip.bottom = std::min(clip.bottom, canvas.height);
}

void DrawbotSurface::transform(const DRAWBOT_MatrixF32& m)
{
    current = multiply(m, current);
}

bool DrawbotSurface::drawImage(const DrawbotImage& image, DRAWBOT_PointF32 origin, float alpha)
{
    // Image pixel (u, v) is user point origin + (u, v), shown at that point through the transform.
    const Affine toCanvas = Affine::of(current);
    const auto toUser = toCanvas.inverse();
    if (!toUser)
        return false;
    const double opacity = std::clamp(static_cast<double>(alpha), 0.0, 1.0);

    // The canvas pixels the image can reach.
    const double corners[4][2] = {{origin.x, origin.y},
                                  {origin.x + image.width(), origin.y},
                                  {origin.x, origin.y + image.height()},
                                  {origin.x + image.width(), origin.y + image.height()}};
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (const auto& corner : corners) {
        const double x = toCanvas.x(corner[0], corner[1]);
        const double y = toCanvas.y(corner[0], corner[1]);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const int x0 = std::max(clip.left, static_cast<int>(std::floor(std::max(left, -1e9))));
    const int x1 = std::min(clip.right, static_cast<int>(std::ceil(std::min(right, 1e9))));
    const int y0 = std::max(clip.top, static_cast<int>(std::floor(std::max(top, -1e9))));
    const int y1 = std::min(clip.bottom, static_cast<int>(std::ceil(std::min(bottom, 1e9))));

    if (interpolation != kDRAWBOT_InterpolationPolicy_None && toUser->b == 0 && toUser->c == 0) {
        drawAxisAligned(canvas, image, *toUser, origin, opacity, x0, x1, y0, y1);
        return true;
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Sample s;
            if (interpolation == kDRAWBOT_InterpolationPolicy_None) {
                const double cx = x + 0.5, cy = y + 0.5;
                s = nearest(image, toUser->x(cx, cy) - origin.x, toUser->y(cx, cy) - origin.y);
            } else {
                double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
                static constexpr int kCorners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
                for (const auto& corner : kCorners) {
                    const double cx = x + corner[0], cy = y + corner[1];
                    const double u = toUser->x(cx, cy) - origin.x;
                    const double v = toUser->y(cx, cy) - origin.y;
                    u0 = std::min(u0, u);
                    u1 = std::max(u1, u);
                    v0 = std::min(v0, v);
                    v1 = std::max(v1, v);
                }
                s = areaAverage(image, u0, u1, v0, v1);
            }
            blendOnto(canvas.pixel(x, y), s, opacity);
        }
    return true;
}

} // namespace vorlane::sim
