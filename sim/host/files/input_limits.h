// The limits on what the host takes in, in one place so that every way in (options, scripts,
// project files, layer images) refuses the same things before it spends time or memory on them.
#pragma once

#include <cstddef>

namespace vorlane::sim {

// A project or script file, in bytes; no more than this plus one byte is ever read.
constexpr std::size_t kMaxInputFileBytes = 16u << 20;

// How deeply arrays and objects may nest in those files; ours nest four levels.
constexpr int kMaxJsonDepth = 64;

// The largest layer the host reads or makes: pixels on a side, and pixels in all.
constexpr int kMaxLayerSide = 16384;
constexpr long long kMaxLayerPixels = 64ll << 20;

} // namespace vorlane::sim
