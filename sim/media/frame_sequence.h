// The frame loop that the command line's render and demo and the studio's export share: a range of
// the composition rendered frame by frame through an instance, each frame written as a PNG file
// named by its number.
#pragma once

#include "model/instance.h"
#include "model/layer.h"

#include <functional>
#include <string>

namespace vorlane::sim {

// Which frames are rendered, at which times, under which numbers.
struct FrameRange {
    double start = 0.0; // the time of the first frame, in seconds
    double fps = 30.0;
    int frames = 0;
    int firstNumber = 0; // the number in the first frame's file name; each next frame's is one more

    double secondsOf(int frame) const { return start + frame / fps; }
    int numberOf(int frame) const { return firstNumber + frame; }
};

struct FrameSequenceCalls {
    // Where the frame file of this name is written.
    std::function<std::string(const std::string& name)> pathOf;
    // Asked before each frame, when given: true ends the loop there.
    std::function<bool()> shouldStop;
    // Called after each frame is written, with the frame's index in the range and its time.
    std::function<void(int frame, double seconds)> onFrame;
};

// Renders each frame of the range at its time and writes it, with alpha, where calls.pathOf says.
// Returns how many frames were written: all of them, unless shouldStop said stop. Throws
// std::runtime_error when the effect fails a frame or its file cannot be written.
int renderFrameSequence(Instance& instance, Layer& input, const FrameRange& range, const FrameSequenceCalls& calls);

} // namespace vorlane::sim
