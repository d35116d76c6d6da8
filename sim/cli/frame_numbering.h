// How render numbers its frames: from 0, from a number the user gives (as ffmpeg's -start_number),
// or by their place in the composition, so that ranges rendered apart (on several machines) join
// into one sequence of frames.
#pragma once

#include "media/frame_sequence.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <optional>

namespace vorlane::sim::cli {

// The largest number a frame's file name can hold.
constexpr int kLastFrameNumber = std::numeric_limits<int>::max();

struct FrameNumbering {
    std::optional<int> startNumber;  // the first frame's number
    bool compositionNumbers = false; // each frame's number is its index in the composition
};

void addFrameNumberingOptions(CLI::App& command, FrameNumbering& numbering);

// The range with its frames numbered as asked. Throws InputError when a frame's number would be
// negative or past the largest a frame can have (kLastFrameNumber).
FrameRange numbered(FrameRange range, const FrameNumbering& numbering);

} // namespace vorlane::sim::cli
