// The area-average filter of the host's Drawbot surface: what colour a canvas pixel takes from the
// part of an image that its footprint covers, and how that colour is laid over the canvas.
#pragma once

#include "panel/drawbot_image.h"
#include "panel/drawbot_surface.h"

#include <cstdint>
#include <functional>

namespace vorlane::sim {

struct Sample {
    double rgb[3] = {0, 0, 0};
    double coverage = 0; // 0..1: how much of the canvas pixel the image covers
};

// The area average of the image over [u0, u1) × [v0, v1), in image pixels: the covered image pixels
// weighted by how much of each lies inside, and the part of the footprint they cover.
Sample areaAverage(const DrawbotImage& image, double u0, double u1, double v0, double v1);

// Lays the sample over the canvas pixel p (red, green, blue) with the opacity given, as far as it
// covers the pixel, each channel rounded half away from zero.
void blendOnto(uint8_t* p, const Sample& s, double opacity);

// The area averages of the canvas pixels in `pixels` laid onto the canvas, for a transform that
// keeps the axes apart (no rotation, no shear), so that a canvas column maps to image columns
// alone (columnToImage gives the image x of a canvas x) and a canvas row to image rows alone. Every
// pixel gets exactly what areaAverage and blendOnto give it, its footprint's corners mapped the
// same way; the work shared by a row or a column is done once for it.
void layAreaAveragesAxisAligned(RgbPicture& canvas, CanvasRect pixels, const DrawbotImage& image,
                                const std::function<double(double)>& columnToImage,
                                const std::function<double(double)>& rowToImage, double opacity);

} // namespace vorlane::sim
