// The work area: the run of the composition's frames that playback loops over and exports render,
// set from the current frame by its start (I) and its end (O) as editors set in and out points.
#pragma once

#include <optional>

namespace vorlane::studio {

// A run of the composition's frames, both ends included.
struct FrameSpan {
    int first = 0;
    int last = 0;

    int count() const { return last - first + 1; }
    bool contains(int frame) const { return frame >= first && frame <= last; }
    bool operator==(const FrameSpan& other) const { return first == other.first && last == other.last; }
};

// The work area starting at frame. Its end stays, unless it lies before frame: then the work area
// runs on to the composition's last frame, as an out point before a new in point is dropped.
FrameSpan workAreaStartingAt(const std::optional<FrameSpan>& area, int frame, int frameCount);

// The work area ending at frame. Its start stays, unless it lies after frame: then the work area
// runs from the composition's first frame.
FrameSpan workAreaEndingAt(const std::optional<FrameSpan>& area, int frame, int frameCount);

// The frames played and exported: the work area within the composition, or the whole composition
// when there is none or none of it is left in a composition made shorter.
FrameSpan framesToPlay(const std::optional<FrameSpan>& area, int frameCount);

} // namespace vorlane::studio
