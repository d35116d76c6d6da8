#include "playback_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlane::studio {
namespace {

using Clock = PlaybackClock::Clock;

Clock::time_point at(double seconds)
{
    return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Ticks at the moments given (seconds after the start) and the frames and drops they give.
TEST(PlaybackClock, ShowsTheFrameDueAndDropsThoseItMissed)
{
    struct Case {
        const char* what;
        int startFrame;
        bool loop;
        std::vector<double> ticks;
        std::vector<int> frames;
        std::vector<int> dropped;
        long totalDropped;
    };
    // 10 fps, 20 frames.
    const Case cases[] = {
        {"on time", 0, true, {0.0, 0.1, 0.2, 0.3}, {0, 1, 2, 3}, {0, 0, 0, 0}, 0},
        {"early ticks repeat the frame", 0, true, {0.0, 0.05, 0.1, 0.15}, {0, 0, 1, 1}, {0, 0, 0, 0}, 0},
        {"a slow frame drops the frames it overran", 0, true, {0.0, 0.1, 0.45, 0.5}, {0, 1, 4, 5}, {0, 0, 2, 0}, 2},
        {"from a later frame", 5, true, {0.0, 0.1, 0.3}, {5, 6, 8}, {0, 0, 1}, 1},
        {"looping wraps to the start", 18, true, {0.0, 0.1, 0.2, 0.3}, {18, 19, 0, 1}, {0, 0, 0, 0}, 0},
        {"without looping it stops on the last frame", 18, false, {0.0, 0.1, 0.5}, {18, 19, 19}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        PlaybackClock clock(10.0, 20);
        clock.setLooping(c.loop);
        clock.start(c.startFrame, at(0.0));
        std::vector<int> frames, dropped;
        for (double t : c.ticks) {
            const PlaybackClock::Tick tick = clock.tick(at(t));
            frames.push_back(tick.frame);
            dropped.push_back(tick.dropped);
        }
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_EQ(dropped, c.dropped) << c.what;
        EXPECT_EQ(clock.droppedFrames(), c.totalDropped) << c.what;
    }
}

TEST(PlaybackClock, StopsAtTheEndWithoutLoopingAndStartsOverFromThere)
{
    PlaybackClock clock(10.0, 20);
    clock.setLooping(false);
    clock.start(15, at(0.0));
    const PlaybackClock::Tick last = clock.tick(at(2.0));
    EXPECT_TRUE(last.ended);
    EXPECT_EQ(last.frame, 19);
    EXPECT_FALSE(clock.playing());

    clock.start(19, at(3.0)); // playing again from the last frame starts from the first
    EXPECT_EQ(clock.tick(at(3.0)).frame, 0);
}

TEST(PlaybackClock, ReportsTheRateReachedAndWhenTheNextFrameIsDue)
{
    PlaybackClock clock(30.0, 300);
    clock.start(0, at(0.0));
    for (int i = 1; i <= 45; ++i)
        clock.tick(at(i / 30.0));
    EXPECT_NEAR(clock.reachedRate(), 30.0, 0.5);
    EXPECT_NEAR(std::chrono::duration<double>(clock.nextFrameAt() - at(0.0)).count(), 46 / 30.0, 1e-6);

    // Every other frame made in time: half the rate, the rest dropped.
    PlaybackClock slow(30.0, 300);
    slow.start(0, at(0.0));
    for (int i = 2; i <= 60; i += 2)
        slow.tick(at(i / 30.0));
    EXPECT_NEAR(slow.reachedRate(), 15.0, 0.5);
    EXPECT_EQ(slow.droppedFrames(), 30);
}

} // namespace
} // namespace vorlane::studio
