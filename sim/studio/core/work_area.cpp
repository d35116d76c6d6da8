/*
 * Keeps the work area's edits and the played span within the composition's frames; an empty
 * composition is treated as the single frame 0.
 */
#include "work_area.h"

#include <algorithm>

namespace vorlane::studio {

namespace {

int lastFrame(int frameCount)
{
    return std::max(0, frameCount - 1);
}

} // namespace

FrameSpan workAreaStartingAt(const std::optional<FrameSpan>& area, int frame, int frameCount)
{
    const int last = lastFrame(frameCount);
    const int first = std::clamp(frame, 0, last);
    // With area {10, 50}, frame 60 and 100 frames, the old end 50 lies before 60, so the span
    // becomes {60, 99}.
    return {first, area && area->last >= first ? std::min(area->last, last) : last};
}

FrameSpan workAreaEndingAt(const std::optional<FrameSpan>& area, int frame, int frameCount)
{
    const int last = std::clamp(frame, 0, lastFrame(frameCount));
    // A kept start is still raised to at least 0.
    return {area && area->first <= last ? std::max(area->first, 0) : 0, last};
}

FrameSpan framesToPlay(const std::optional<FrameSpan>& area, int frameCount)
{
    const FrameSpan whole{0, lastFrame(frameCount)};
    if (!area)
        return whole;
    const FrameSpan within{std::max(area->first, whole.first), std::min(area->last, whole.last)};
    // With area {120, 150} in 100 frames, the clamped span is {120, 99}, which holds no frames, so
    // the whole {0, 99} plays.
    return within.first <= within.last ? within : whole;
}

} // namespace vorlane::studio
