/*
 * Drives a playback clock with made-up moments instead of the real time, and checks which frame
 * each tick shows, how many it drops, and how it loops, stops, shuttles, keeps to a work area,
 * follows changes while playing, and reports its reached rate and next due time.
 */
#include "playback_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlane::studio {
namespace {

using Clock = PlaybackClock::Clock;

// The clock's epoch plus the seconds given, so a test states its ticks as plain numbers and never
// waits.
Clock::time_point at(double seconds)
{
    return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// 10 fps; the whole composition is 20 frames.
constexpr double kFps = 10.0;
// Both ends are included: 0 to 19 is the 20 frames.
constexpr FrameSpan kWhole{0, 19};

// Ticks at the moments given (seconds after the start) and the frames and drops they give.
TEST(PlaybackClock, ShowsTheFrameDueAndDropsThoseItMissed)
{
    // Ticks, frames and dropped line up one per tick; totalDropped is the sum of dropped.
    struct Case {
        const char* what;
        int startFrame;
        int speed;
        FrameSpan span;
        bool loop;
        std::vector<double> ticks;
        std::vector<int> frames;
        std::vector<int> dropped;
        long totalDropped;
    };
    // At 10 fps a tick at t shows the frame t × 10 × speed frames on from the start. For the slow
    // frame, 0.45 s is due frame 4 after frame 1 was shown, so frames 2 and 3 are dropped. Past
    // the end without looping it clamps: from 15 at 0.9 s frame 24 is due, 19 is shown, and only
    // 16 to 18 count. In the work area 10 to 13, from 12 at 0.7 s, seven frames on is 19, and (19
    // − 10) mod 4 gives 11, with 6 dropped.
    const Case cases[] = {
        {"on time", 0, 1, kWhole, true, {0.0, 0.1, 0.2, 0.3}, {0, 1, 2, 3}, {0, 0, 0, 0}, 0},
        {"early ticks repeat the frame", 0, 1, kWhole, true, {0.0, 0.05, 0.1, 0.15}, {0, 0, 1, 1}, {0, 0, 0, 0}, 0},
        {"a slow frame drops the frames it overran",
         0,
         1,
         kWhole,
         true,
         {0.0, 0.1, 0.45, 0.5},
         {0, 1, 4, 5},
         {0, 0, 2, 0},
         2},
        {"from a later frame", 5, 1, kWhole, true, {0.0, 0.1, 0.3}, {5, 6, 8}, {0, 0, 1}, 1},
        {"looping wraps to the start", 18, 1, kWhole, true, {0.0, 0.1, 0.2, 0.3}, {18, 19, 0, 1}, {0, 0, 0, 0}, 0},
        {"without looping it stops on the last frame",
         18,
         1,
         kWhole,
         false,
         {0.0, 0.1, 0.5},
         {18, 19, 19},
         {0, 0, 0},
         0},
        {"a slow frame at the end drops only the frames before the end",
         15,
         1,
         kWhole,
         false,
         {0.0, 0.9},
         {15, 19},
         {0, 3},
         3},
        // The shuttle: each frame of the rate moves the speed's frames on, or back.
        {"twice as fast", 0, 2, kWhole, true, {0.0, 0.1, 0.2, 0.4}, {0, 2, 4, 8}, {0, 0, 0, 1}, 1},
        {"eight times as fast wraps past the end", 16, 8, kWhole, true, {0.0, 0.1, 0.2}, {16, 4, 12}, {0, 0, 0}, 0},
        {"backwards", 5, -1, kWhole, true, {0.0, 0.1, 0.2}, {5, 4, 3}, {0, 0, 0}, 0},
        {"backwards wraps to the end", 1, -2, kWhole, true, {0.0, 0.1, 0.2}, {1, 19, 17}, {0, 0, 0}, 0},
        {"backwards without looping stops on the first frame",
         3,
         -2,
         kWhole,
         false,
         {0.0, 0.1, 0.2, 0.3},
         {3, 1, 0, 0},
         {0, 0, 0, 0},
         0},
        // The work area: looped over, or stopped at its end.
        {"loops over the work area", 12, 1, {10, 13}, true, {0.0, 0.1, 0.2, 0.3}, {12, 13, 10, 11}, {0, 0, 0, 0}, 0},
        {"stops at the work area's end", 12, 1, {10, 13}, false, {0.0, 0.1, 0.2}, {12, 13, 13}, {0, 0, 0}, 0},
        {"loops backwards over the work area", 11, -1, {10, 13}, true, {0.0, 0.1, 0.2}, {11, 10, 13}, {0, 0, 0}, 0},
        {"a slow frame wraps as far into the work area as it went past it",
         12,
         1,
         {10, 13},
         true,
         {0.0, 0.7},
         {12, 11},
         {0, 6},
         6},
        {"from before the work area, from its first frame", 2, 1, {10, 13}, true, {0.0, 0.1}, {10, 11}, {0, 0}, 0},
        {"from after it, from its first frame", 17, 1, {10, 13}, true, {0.0, 0.1}, {10, 11}, {0, 0}, 0},
        {"backwards from outside it, from its last frame", 2, -1, {10, 13}, true, {0.0, 0.1}, {13, 12}, {0, 0}, 0},
        {"from its end without looping, from its start", 13, 1, {10, 13}, false, {0.0, 0.1}, {10, 11}, {0, 0}, 0},
        {"backwards from its start without looping, from its end",
         10,
         -1,
         {10, 13},
         false,
         {0.0, 0.1},
         {13, 12},
         {0, 0},
         0},
    };
    // Each case gets a new clock, with the same span given to start and to every tick.
    for (const Case& c : cases) {
        PlaybackClock clock;
        clock.setLooping(c.loop);
        clock.start(c.startFrame, c.speed, c.span, at(0.0));
        std::vector<int> frames, dropped;
        for (double t : c.ticks) {
            // The rate is given at each tick, not at start.
            const PlaybackClock::Tick tick = clock.tick(at(t), kFps, c.span);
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
    PlaybackClock clock;
    clock.setLooping(false);
    clock.start(15, 1, kWhole, at(0.0));
    // At 2.0 s frame 35 is due, so the clock shows the last frame, reports the end and stops
    // playing.
    const PlaybackClock::Tick last = clock.tick(at(2.0), kFps, kWhole);
    EXPECT_TRUE(last.ended);
    EXPECT_EQ(last.frame, 19);
    EXPECT_FALSE(clock.playing());
    const PlaybackClock::Tick after = clock.tick(at(2.5), kFps, kWhole);
    EXPECT_EQ(after.frame, 19) << "a stopped clock stays on its frame";
    EXPECT_EQ(after.dropped, 0);

    // Started again on the span's last frame without looping, it begins at the span's first frame,
    // as the last work-area case also shows.
    clock.start(19, 1, kWhole, at(3.0)); // playing again from the last frame starts from the first
    EXPECT_EQ(clock.tick(at(3.0), kFps, kWhole).frame, 0);
}

// What changes while it plays: the shuttle's speed, the work area (I and O pressed while playing)
// and the composition's rate.
TEST(PlaybackClock, FollowsChangesWhilePlayingFromTheFrameShown)
{
    PlaybackClock faster;
    faster.start(0, 1, kWhole, at(0.0));
    EXPECT_EQ(faster.tick(at(0.3), kFps, kWhole).frame, 3);
    // The new speed counts on from frame 3 at 0.3 s: four frames per tenth of a second gives 7,
    // then 11.
    faster.setSpeed(4, at(0.3));
    EXPECT_EQ(faster.speed(), 4);
    EXPECT_EQ(faster.tick(at(0.3), kFps, kWhole).frame, 3);
    EXPECT_EQ(faster.tick(at(0.4), kFps, kWhole).frame, 7);
    EXPECT_EQ(faster.tick(at(0.5), kFps, kWhole).frame, 11);

    PlaybackClock narrowed;
    narrowed.start(8, 1, kWhole, at(0.0));
    // The span can change from one tick to the next. Frame 10 falls past the new end 9 and wraps
    // to 0. Frame 1 lies before the new start 5 but plays on rather than jumping. Frame 2 falls
    // past the end of {0, 0} and goes back to 0.
    EXPECT_EQ(narrowed.tick(at(0.1), kFps, {0, 9}).frame, 9);
    EXPECT_EQ(narrowed.tick(at(0.2), kFps, {0, 9}).frame, 0) << "the new end loops";
    EXPECT_EQ(narrowed.tick(at(0.3), kFps, {5, 9}).frame, 1) << "a frame before the new start plays into it";
    EXPECT_EQ(narrowed.tick(at(0.4), kFps, {0, 0}).frame, 0) << "a frame past the new end loops to its start";

    PlaybackClock slower;
    slower.start(0, 1, kWhole, at(0.0));
    for (int frame = 1; frame <= 5; ++frame)
        EXPECT_EQ(slower.tick(at(frame / kFps), kFps, kWhole).frame, frame);
    // From 10 fps to 2 fps: frames are counted on from the frame shown at the new rate, with none
    // dropped for the change.
    const PlaybackClock::Tick changed = slower.tick(at(0.55), 2.0, kWhole);
    // A frame at 2 fps lasts 0.5 s from the change, so frame 6 comes at 1.05 s and not at 1.04 s.
    // After frame 6 the next frame is due at 1.55 s, one second after the change.
    EXPECT_EQ(changed.frame, 5);
    EXPECT_EQ(slower.tick(at(0.55 + 0.49), 2.0, kWhole).frame, 5);
    EXPECT_EQ(slower.tick(at(0.55 + 0.5), 2.0, kWhole).frame, 6);
    EXPECT_EQ(slower.droppedFrames(), 0);
    EXPECT_NEAR(std::chrono::duration<double>(slower.nextFrameAt(2.0) - at(0.55)).count(), 1.0, 1e-6);
}

TEST(PlaybackClock, ReportsTheRateReachedAndWhenTheNextFrameIsDue)
{
    const FrameSpan whole{0, 299};
    PlaybackClock clock;
    clock.start(0, 1, whole, at(0.0));
    // Forty-five ticks, each exactly on time. Frame 45 is shown, so frame 46 is due at 46/30 s.
    for (int i = 1; i <= 45; ++i)
        clock.tick(at(i / 30.0), 30.0, whole);
    EXPECT_NEAR(clock.reachedRate(), 30.0, 0.5);
    EXPECT_NEAR(std::chrono::duration<double>(clock.nextFrameAt(30.0) - at(0.0)).count(), 46 / 30.0, 1e-6);

    // Every other frame made in time: half the rate, the rest dropped.
    PlaybackClock slow;
    slow.start(0, 1, whole, at(0.0));
    // Each tick comes two frame periods later, so every tick skips one frame: 30 ticks, 30
    // dropped, about 15 frames shown a second.
    for (int i = 2; i <= 60; i += 2)
        slow.tick(at(i / 30.0), 30.0, whole);
    EXPECT_NEAR(slow.reachedRate(), 15.0, 0.5);
    EXPECT_EQ(slow.droppedFrames(), 30);
}

} // namespace
} // namespace vorlane::studio
