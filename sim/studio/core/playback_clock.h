// Real-time playback: which frame is due at a moment, at the composition's frame rate. A frame that
// could not be shown in time is dropped, never shown late, so playback keeps to the clock however
// long a frame takes to make.
#pragma once

#include <chrono>
#include <deque>

namespace vorlane::studio {

class PlaybackClock {
public:
    using Clock = std::chrono::steady_clock;

    PlaybackClock(double fps, int frameCount);

    void setLooping(bool loop) { loops_ = loop; }
    bool loops() const { return loops_; }

    // Starts playing from a frame at a moment.
    void start(int frame, Clock::time_point now);
    void stop() { playing_ = false; }
    bool playing() const { return playing_; }

    struct Tick {
        int frame = 0;   // the frame to show now
        int dropped = 0; // frames due since the last tick that will never be shown
        bool ended = false;
    };
    // The frame due at now. Without looping, playback stops on the last frame.
    Tick tick(Clock::time_point now);

    // Frames shown in the last second, as a rate.
    double reachedRate() const;
    // Frames dropped since playback started.
    long droppedFrames() const { return droppedFrames_; }
    // When the next frame is due, for a timer.
    Clock::time_point nextFrameAt() const;

private:
    double fps;
    int frames;
    bool loops_ = true;
    bool playing_ = false;
    Clock::time_point origin;
    long startFrame = 0;
    long lastShown = 0; // frames since start, not wrapped
    long droppedFrames_ = 0;
    std::deque<Clock::time_point> shownTimes;
};

} // namespace vorlane::studio
