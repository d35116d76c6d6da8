// PNG files of the host's pictures: layers with their alpha, exact to the byte (no premultiplying),
// and opaque RGB pictures of the panel.
#pragma once

#include "files/input_limits.h"
#include "model/layer.h"
#include "panel/rgb_picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorlane::sim {

// The layer as the bytes of an 8-bit RGBA PNG file; the picture as RGB.
std::vector<uint8_t> encodeLayerPng(const Layer& layer);
std::vector<uint8_t> encodePicturePng(const RgbPicture& picture);

// Writes the layer as 8-bit RGBA. Throws std::runtime_error naming the file on failure.
void writeLayerPng(const std::string& path, const Layer& layer);
void writePicturePng(const std::string& path, const RgbPicture& picture);

// Reads any PNG as an 8-bit layer (grey, palette and 16-bit images converted; no alpha means
// opaque). Throws std::runtime_error naming the file and the reason in a sentence ("X is not a PNG
// image"): unreadable, not a PNG, damaged, or larger than kMaxLayerSide on a side or kMaxLayerPixels
// in all (checked from the header, before any pixel is decoded).
Layer readLayerPng(const std::string& path);
RgbPicture readPicturePng(const std::string& path);

} // namespace vorlane::sim
