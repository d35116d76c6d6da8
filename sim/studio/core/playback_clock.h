// Real-time playback: which frame is due at a moment, at the composition's frame rate, forwards or
// backwards at a speed (as an editor's shuttle plays 1, 2, 4 or 8 frames on for each frame of the
// rate), over a span of frames that it loops over or stops at the end of. A frame that could not be
// shown in time is dropped, never shown late, so playback keeps to the clock however long a frame
// takes to make. The rate and the span are given at every tick, as the composition and the work
// area have them then.
#pragma once

#include "work_area.h"

#include <chrono>
#include <deque>

namespace vorlane::studio {

class PlaybackClock {
public:
    using Clock = std::chrono::steady_clock;

    // The fastest speed a shuttle reaches, either way.
    static constexpr int kFastestSpeed = 8;

    void setLooping(bool loop) { loops_ = loop; }
    bool loops() const { return loops_; }

    // Starts playing within span from a frame at a moment, speed frames on for each frame of the
    // rate (negative: backwards). A frame outside the span starts from the span's first frame (its
    // last, backwards), and so does the span's last frame (first, backwards) without looping.
    void start(int frame, int speed, FrameSpan span, Clock::time_point now);
    // Goes on from the frame shown at another speed.
    void setSpeed(int speed, Clock::time_point now);
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }
    int speed() const { return speed_; }

    struct Tick {
        int frame = 0;   // the frame to show now
        int dropped = 0; // frames due since the last tick that will never be shown
        bool ended = false;
    };
    // The frame due at now, at this frame rate, within this span. Past the span's end it loops to
    // its other end, or, without looping, playback stops on the end.
    Tick tick(Clock::time_point now, double fps, FrameSpan span);

    // Frames shown in the last second, as a rate.
    double reachedRate() const;
    // Frames dropped since playback started.
    long droppedFrames() const { return droppedFrames_; }
    // When the next frame is due at this frame rate, for a timer.
    Clock::time_point nextFrameAt(double fps) const;

private:
    // Counts the frames due from now on, from the frame shown.
    void countFrom(Clock::time_point now);
    // Where steps of the rate take the frame shown within span, and how many it takes: fewer when
    // it stops on the span's end.
    struct Steps {
        int frame;
        long taken;
        bool ended;
    };
    Steps step(long steps, FrameSpan span) const;

    bool loops_ = true;
    bool playing_ = false;
    int speed_ = 1;
    int frame_ = 0;           // the frame shown last
    Clock::time_point origin; // when frames were first counted at this speed and rate
    double countedFps = 0.0;  // the rate they are counted at; 0 until the first tick
    long counted = 0;         // frames of the rate shown since origin
    long droppedFrames_ = 0;
    std::deque<Clock::time_point> shownTimes;
};

} // namespace vorlane::studio
