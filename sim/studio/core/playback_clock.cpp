#include "playback_clock.h"

#include <algorithm>
#include <cmath>

namespace vorlane::studio {

PlaybackClock::PlaybackClock(double rate, int frameCount) : fps(rate), frames(std::max(1, frameCount))
{
}

void PlaybackClock::start(int frame, Clock::time_point now)
{
    playing_ = true;
    origin = now;
    startFrame = std::clamp(frame, 0, frames - 1);
    if (!loops_ && startFrame == frames - 1)
        startFrame = 0; // playing from the end starts again from the start
    lastShown = 0;
    droppedFrames_ = 0;
    shownTimes.clear();
    shownTimes.push_back(now);
}

PlaybackClock::Tick PlaybackClock::tick(Clock::time_point now)
{
    Tick result;
    const double elapsed = std::chrono::duration<double>(now - origin).count();
    // A frame is due a millionth of a frame early: clocks count in whole nanoseconds and timers in
    // whole milliseconds, so a tick meant for a frame's moment may come a hair before it.
    const long due = std::max(lastShown, static_cast<long>(std::floor(elapsed * fps + 1e-6)));
    long absolute = startFrame + due;
    if (!loops_ && absolute >= frames - 1) {
        absolute = frames - 1;
        result.ended = true;
        playing_ = false;
    }
    const long shownSteps = absolute - startFrame;
    if (shownSteps > lastShown) {
        result.dropped = static_cast<int>(shownSteps - lastShown - 1);
        droppedFrames_ += result.dropped;
        lastShown = shownSteps;
        shownTimes.push_back(now);
    }
    while (!shownTimes.empty() && now - shownTimes.front() > std::chrono::seconds(1))
        shownTimes.pop_front();
    result.frame = static_cast<int>(absolute % frames);
    return result;
}

double PlaybackClock::reachedRate() const
{
    if (shownTimes.size() < 2)
        return 0.0;
    const double span = std::chrono::duration<double>(shownTimes.back() - shownTimes.front()).count();
    return span > 0.0 ? (shownTimes.size() - 1) / span : 0.0;
}

PlaybackClock::Clock::time_point PlaybackClock::nextFrameAt() const
{
    const double seconds = (lastShown + 1) / fps;
    return origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace vorlane::studio
