/*
 * Renders a range of frames through an instance and writes each one as a PNG file named by its
 * frame number. It can stop early when asked.
 */
#include "media/frame_sequence.h"

#include "media/frame_names.h"
#include "media/png_file.h"

#include <stdexcept>

namespace vorlane::sim {

int renderFrameSequence(Instance& instance, Layer& input, const FrameRange& range, const FrameSequenceCalls& calls)
{
    // One output layer of the input's size is reused for every frame.
    Layer output(input.width(), input.height());
    for (int frame = 0; frame < range.frames; ++frame) {
        // Checked before each render, so the return value counts only frames already written: a
        // stop before frame 3 returns 3.
        if (calls.shouldStop && calls.shouldStop())
            return frame;
        const double seconds = range.secondsOf(frame);
        // With start 1.0, fps 30 and firstNumber 100, frame 2 renders at 1.0667 seconds into the
        // file numbered 102.
        const int number = range.numberOf(frame);
        const CommandOutcome outcome = instance.render(seconds, input, output);
        if (outcome.code != PF_Err_NONE)
            throw std::runtime_error("the effect failed to render frame " + std::to_string(number) + " (code " +
                                     std::to_string(outcome.code) + ")");
        writeLayerPng(calls.pathOf(frameFileName(number)), output);
        if (calls.onFrame)
            calls.onFrame(frame, seconds);
    }
    return range.frames;
}

} // namespace vorlane::sim
