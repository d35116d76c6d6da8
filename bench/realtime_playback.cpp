/*
 * Plays the document for ten seconds of wall time on a PlaybackClock, calling show only when the
 * clock's frame changes, and returns the clock's count of dropped frames.
 */
#include "realtime_playback.h"

#include "playback_clock.h"

#include <thread>

namespace vorlane::bench {

long playTenSeconds(studio::Document& doc, const std::function<void(int frame)>& show)
{
    using Clock = studio::PlaybackClock::Clock;
    const double fps = doc.composition().fps;
    studio::PlaybackClock clock;
    const auto start = Clock::now();
    clock.start(0, 1, doc.framesToPlay(), start);
    int shown = -1;
    while (Clock::now() - start < std::chrono::seconds(10)) {
        const studio::PlaybackClock::Tick tick = clock.tick(Clock::now(), fps, doc.framesToPlay());
        if (tick.frame != shown) {
            show(tick.frame);
            shown = tick.frame;
        }
        // Waking at the due time rather than after a fixed pause keeps the loop from drifting;
        // when show overran, that time is already past and the loop ticks again at once.
        std::this_thread::sleep_until(clock.nextFrameAt(fps));
    }
    return clock.droppedFrames();
}

} // namespace vorlane::bench
