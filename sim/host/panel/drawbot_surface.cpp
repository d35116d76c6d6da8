/*
 * Lets the effect's Drawbot drawing land on the host's RGB canvas. The surface keeps a current
 * transform, starting at the display scale, that each transform call puts a new matrix in front
 * of, and it draws only inside a clip cut to the canvas. Drawing an image bounds the canvas pixels
 * its mapped corners reach, then maps each back to image coordinates through the inverse. Without
 * interpolation a pixel takes the image pixel under its centre; otherwise it takes an area
 * average, with a per-axis path when the map has no rotation or shear.
 */
#include "panel/drawbot_surface.h"

#include "panel/area_average.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vorlane::sim {

namespace {

// An affine map of row vectors: (x, y) → (x·a + y·c + e, x·b + y·d + f).
struct Affine {
    double a, b, c, d, e, f;

    static Affine of(const DRAWBOT_MatrixF32& m)
    {
        // Row 0 gives a and b, row 1 gives c and d, and row 2 holds the translation e and f.
        return {m.mat[0][0], m.mat[0][1], m.mat[1][0], m.mat[1][1], m.mat[2][0], m.mat[2][1]};
    }

    double x(double px, double py) const { return px * a + py * c + e; }
    double y(double px, double py) const { return px * b + py * d + f; }

    std::optional<Affine> inverse() const
    {
        const double det = a * d - b * c;
        // A singular or non-finite map has no inverse, and drawImage then draws nothing and
        // returns false.
        if (!std::isfinite(det) || std::abs(det) < 1e-12)
            return std::nullopt;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is the original's, mapped back and negated: scale 2 with e = 10 gives ia
        // = 0.5 and an inverse e of -5, so canvas x 10 maps back to user x 0.
        return Affine{ia, ib, ic, id, -(e * ia + f * ic), -(e * ib + f * id)};
    }
};

// With row vectors the product applies first and then then; transform passes the new matrix first,
// so it acts in user space before the existing transform.
DRAWBOT_MatrixF32 multiply(const DRAWBOT_MatrixF32& first, const DRAWBOT_MatrixF32& then)
{
    DRAWBOT_MatrixF32 product{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                product.mat[r][c] += first.mat[r][k] * then.mat[k][c];
    return product;
}

DRAWBOT_MatrixF32 scaling(int scale)
{
    DRAWBOT_MatrixF32 m{};
    // The starting matrix, so with a scale of 2 user point (3, 4) lands on canvas pixel (6, 8).
    m.mat[0][0] = m.mat[1][1] = static_cast<float>(scale);
    m.mat[2][2] = 1.0f;
    return m;
}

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

} // namespace

DrawbotSurface::DrawbotSurface(RgbPicture& target, CanvasRect area, int scale)
    : canvas(target), clip(area), current(scaling(scale))
{
    // Cut to the canvas so the pixel loops below stay inside its buffer.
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
    // The bounds are clamped to ±1e9 before converting to int; an image wholly outside the clip
    // gives x0 >= x1 or y0 >= y1 and the loops draw nothing.
    const int x0 = std::max(clip.left, static_cast<int>(std::floor(std::max(left, -1e9))));
    const int x1 = std::min(clip.right, static_cast<int>(std::ceil(std::min(right, 1e9))));
    const int y0 = std::max(clip.top, static_cast<int>(std::floor(std::max(top, -1e9))));
    const int y1 = std::min(clip.bottom, static_cast<int>(std::ceil(std::min(bottom, 1e9))));

    if (interpolation != kDRAWBOT_InterpolationPolicy_None && toUser->b == 0 && toUser->c == 0) {
        // Without rotation or shear, x maps to u alone and y to v alone.
        const auto u = [&](double cx) { return toUser->x(cx, y0) - origin.x; };
        const auto v = [&](double cy) { return toUser->y(x0, cy) - origin.y; };
        layAreaAveragesAxisAligned(canvas, CanvasRect{x0, y0, x1, y1}, image, u, v, opacity);
        return true;
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Sample s;
            if (interpolation == kDRAWBOT_InterpolationPolicy_None) {
                // The pixel centre: with scale 2 and origin 0, canvas pixel 3 has centre 3.5, user
                // 1.75, image column 1.
                const double cx = x + 0.5, cy = y + 0.5;
                s = nearest(image, toUser->x(cx, cy) - origin.x, toUser->y(cx, cy) - origin.y);
            } else {
                // The four mapped corners of the canvas pixel give the box of image coordinates
                // that areaAverage averages over.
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
