// The transport under the viewer: to the start, a frame back, play or pause, a frame on, to the end,
// loop, and the frame rate playback reaches.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorlane::studio {

class TransportBar : public juce::Component {
public:
    TransportBar();

    std::function<void()> onStart, onPrevious, onPlayPause, onNext, onEnd;
    std::function<void(bool)> onLoop;

    void setPlaying(bool playing);
    void setLooping(bool loop);
    // The rate playback reaches, or a negative rate when stopped.
    void setReachedRate(double fps, double target);

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    juce::TextButton start{"|<"}, previous{"<"}, play{"Play"}, next{">"}, end{">|"};
    juce::ToggleButton loop{"Loop"};
    juce::Label rate;
};

} // namespace vorlane::studio
