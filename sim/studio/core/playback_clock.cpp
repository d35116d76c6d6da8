#include "playback_clock.h"

#include <algorithm>
#include <cmath>

namespace vorlane::studio {

void PlaybackClock::start(int frame, int speed, FrameSpan span, Clock::time_point now)
{
    const bool forwards = speed > 0;
    const int from = forwards ? span.first : span.last;
    const int to = forwards ? span.last : span.first;
    // Played to its end without looping, the span plays again from its start.
    frame_ = !span.contains(frame) || (!loops_ && frame == to) ? from : frame;
    speed_ = speed;
    playing_ = true;
    droppedFrames_ = 0;
    shownTimes.clear();
    shownTimes.push_back(now);
    countFrom(now);
    countedFps = 0.0;
}

void PlaybackClock::setSpeed(int speed, Clock::time_point now)
{
    speed_ = speed;
    countFrom(now);
}

void PlaybackClock::countFrom(Clock::time_point now)
{
    origin = now;
    counted = 0;
}

PlaybackClock::Steps PlaybackClock::step(long steps, FrameSpan span) const
{
    const bool forwards = speed_ > 0;
    const long frame = frame_ + steps * speed_;
    const long end = forwards ? span.last : span.first;
    const bool past = forwards ? frame > end : frame < end;
    if (!loops_ && (past || frame == end)) {
        const long distance = std::max(0L, forwards ? end - frame_ : frame_ - end);
        const long stepsToEnd = (distance + std::abs(speed_) - 1) / std::abs(speed_);
        return {static_cast<int>(end), std::min(steps, stepsToEnd), true};
    }
    if (!past)
        return {static_cast<int>(frame), steps, false};
    // Looping: as far beyond the other end as the frame went past this one.
    const long beyond = (forwards ? frame - end : end - frame) - 1;
    return {static_cast<int>(forwards ? span.first + beyond % span.count() : span.last - beyond % span.count()), steps,
            false};
}

PlaybackClock::Tick PlaybackClock::tick(Clock::time_point now, double fps, FrameSpan span)
{
    if (!playing_)
        return {frame_};
    if (countedFps != 0.0 && fps != countedFps)
        countFrom(now); // the composition's rate changed: frames are counted afresh at the new one
    countedFps = fps;
    Tick result;
    const double elapsed = std::chrono::duration<double>(now - origin).count();
    // A frame is due a millionth of a frame early: clocks count in whole nanoseconds and timers in
    // whole milliseconds, so a tick meant for a frame's moment may come a hair before it.
    const long due = std::max(counted, static_cast<long>(std::floor(elapsed * fps + 1e-6)));
    if (due > counted) {
        const Steps steps = step(due - counted, span);
        result.dropped = static_cast<int>(std::max(0L, steps.taken - 1));
        result.ended = steps.ended;
        droppedFrames_ += result.dropped;
        frame_ = steps.frame;
        counted = due;
        shownTimes.push_back(now);
    }
    if (result.ended)
        playing_ = false;
    while (!shownTimes.empty() && now - shownTimes.front() > std::chrono::seconds(1))
        shownTimes.pop_front();
    result.frame = frame_;
    return result;
}

double PlaybackClock::reachedRate() const
{
    if (shownTimes.size() < 2)
        return 0.0;
    const double span = std::chrono::duration<double>(shownTimes.back() - shownTimes.front()).count();
    return span > 0.0 ? (shownTimes.size() - 1) / span : 0.0;
}

PlaybackClock::Clock::time_point PlaybackClock::nextFrameAt(double fps) const
{
    const double seconds = (counted + 1) / fps;
    return origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace vorlane::studio
