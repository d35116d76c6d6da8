/*
 * Registers --start-number and the --composition-numbers flag, which exclude each other, and
 * applies them to a FrameRange. firstNumber is set only after both ends of the numbering are
 * checked.
 */
#include "frame_numbering.h"

#include "cli_context.h"
#include "number_options.h"

#include <cmath>

namespace vorlane::sim::cli {

void addFrameNumberingOptions(CLI::App& command, FrameNumbering& numbering)
{
    CLI::Option* startNumber = command
                                   .add_option("--start-number", numbering.startNumber,
                                               "Number the frames from N (default: 0), as ffmpeg's -start_number")
                                   ->check(wholeNumber(0, kLastFrameNumber));
    command
        .add_flag("--composition-numbers", numbering.compositionNumbers,
                  "Number each frame by its place in the composition, round(time x fps), so that ranges rendered "
                  "apart join into one sequence")
        ->excludes(startNumber);
}

FrameRange numbered(FrameRange range, const FrameNumbering& numbering)
{
    // Counted wide, so that no sum wraps round before it is checked.
    long long first = numbering.startNumber.value_or(0);
    if (numbering.compositionNumbers) {
        // For example, a start of 2 s at 30 fps gives 60. A second machine rendering 2 s from 0 s
        // writes frames 0 to 59, so the two parts join.
        first = std::llround(range.start * range.fps);
        if (first < 0)
            throw InputError("--composition-numbers: the first frame, at " + numberText(range.start) +
                             " s, would be numbered " + std::to_string(first) + "; frames are numbered from 0");
    }
    // With first 60 and 60 frames, last is 119.
    const long long last = first + range.frames - 1;
    if (last > kLastFrameNumber)
        throw InputError("the last frame would be numbered " + std::to_string(last) + ", past the largest frame " +
                         "number (" + std::to_string(kLastFrameNumber) + ")");
    // first is at least 0 here: the --start-number check and the negative test above keep it so.
    range.firstNumber = static_cast<int>(first);
    return range;
}

} // namespace vorlane::sim::cli
