// A Drawbot surface over the panel canvas: the current transform, the interpolation policy, and
// the drawing of images through them.
#pragma once

#include "panel/drawbot_image.h"
#include "panel/rgb_picture.h"

namespace vorlane::sim {

class DrawbotSurface {
public:
    // Drawing lands on the canvas inside clip (in canvas pixels) only. The canvas shows the drawing
    // at scale times its size, as a display with that many pixels to a point does.
    DrawbotSurface(RgbPicture& canvas, CanvasRect clip, int scale = 1);

    // Points are row vectors (x, y, 1) multiplied by a matrix, so a translation sits in row 2. The
    // matrix given applies before the current transform (it is concatenated in front of it); the
    // surface starts with the canvas's scale alone.
    void transform(const DRAWBOT_MatrixF32& m);
    const DRAWBOT_MatrixF32& matrix() const { return current; }

    void setInterpolation(DRAWBOT_InterpolationPolicy policy) { interpolation = policy; }

    // Draws the image with its top-left corner at origin through the current transform, blended
    // with alpha (clamped into 0..1). Each canvas pixel is mapped back into the image:
    // - kDRAWBOT_InterpolationPolicy_None: the image pixel under the pixel's centre (nearest);
    // - Med and High: the area average (box filter) of the image over the pixel's footprint, and the
    //   part of the footprint the image covers as extra opacity, so edges that fall between pixels
    //   blend in. Exact for scaling and translation; a rotated footprint is taken as its bounding box.
    // False when the transform cannot be inverted (nothing is drawn).
    bool drawImage(const DrawbotImage& image, DRAWBOT_PointF32 origin, float alpha);

private:
    RgbPicture& canvas;
    CanvasRect clip;
    DRAWBOT_MatrixF32 current;
    DRAWBOT_InterpolationPolicy interpolation = kDRAWBOT_InterpolationPolicy_None;
};

} // namespace vorlane::sim
