// The transport under the viewer: to the start, a frame back, play or pause, a frame on, to the end,
// loop, and the frame rate playback reaches.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorlane::studio {

class TransportBar : public juce::Component {
public:
    TransportBar();

    // Each button invokes its command, and takes its tooltip (the command's description and keys)
    // and its state from it.
    void triggerCommands(juce::ApplicationCommandManager& commands);

    void setPlaying(bool playing);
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
