// The transport under the viewer: the current time (timecode or frame number, which takes a typed
// time), to the start, a frame back, play or pause, a frame on, to the end, loop playback, and the
// frame rate and speed playback reaches.
#pragma once

#include "note_label.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace vorlane::studio {

class TransportBar : public juce::Component {
public:
    // The time field's component id, for tests that type into it as a person does.
    static constexpr const char* kTimeFieldId = "time";

    TransportBar();

    // Each button invokes its command, and takes its tooltip (the command's description and keys)
    // and its state from it.
    void triggerCommands(juce::ApplicationCommandManager& commands);

    void setPlaying(bool playing);
    // The rate playback reaches at a speed (frames on for each frame of the rate, negative
    // backwards), or a negative rate when stopped.
    void setReachedRate(double fps, double target, int speed = 1);
    // The current time as the field shows it; left alone while a time is typed into it.
    void showTime(const juce::String& text);
    // The time field outlined in red: the time typed into it was refused.
    void markTime(bool refused);
    bool timeMarked() const { return time.findColour(juce::Label::outlineColourId) == kRefusedColour; }

    // A click opened the time field for typing.
    std::function<void()> onTimeEditing;
    // The field closed, its time typed or not (Return, Escape, a click elsewhere).
    std::function<void()> onTimeEditingEnded;
    // A time typed into the field and confirmed (Return, or a click elsewhere).
    std::function<void(const juce::String& text)> onTimeTyped;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    juce::Label time;
    juce::TextButton start{"|<"}, previous{"<"}, play{"Play"}, next{">"}, end{">|"};
    juce::ToggleButton frames{"Frames"}, loop{"Loop Playback"};
    juce::Label rate;
};

} // namespace vorlane::studio
