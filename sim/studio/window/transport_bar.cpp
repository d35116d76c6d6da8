/*
 * Builds the transport row under the viewer and wires it to the studio's commands and to the
 * owner's callbacks. The time field passes the opening, closing and committing of its editor to
 * onTimeEditing, onTimeEditingEnded and onTimeTyped. Once triggerCommands has been called, each
 * button runs its command. The owner pushes state in through setPlaying, showTime, markTime and
 * setReachedRate. resized lays everything out left to right, and the rate label takes whatever
 * width is left.
 */
#include "transport_bar.h"

#include "studio_commands.h"

#include <cstdlib>

namespace vorlane::studio {

namespace {

const char* const kTimeTooltip =
    "Click to type a time: 00:00:01:15 (timecode), 45 (a frame number) or 1.5s (seconds); Return goes there";

} // namespace

TransportBar::TransportBar()
{
    time.setComponentID(kTimeFieldId);
    // A single click opens the editor, not a double click, and losing focus keeps the typed text
    // rather than discarding it, so a click elsewhere confirms the time as Return does.
    time.setEditable(true, false, false);
    time.setFont(juce::Font(juce::Font::getDefaultMonospacedFontName(), 16.0f, juce::Font::plain));
    time.setColour(juce::Label::textColourId, juce::Colour(0xfff0f0f0));
    time.setColour(juce::Label::backgroundColourId, juce::Colour(0xff1e1e1e));
    time.setJustificationType(juce::Justification::centred);
    time.setTooltip(kTimeTooltip);
    time.onEditorShow = [this] {
        if (onTimeEditing)
            onTimeEditing();
    };
    time.onEditorHide = [this] {
        if (onTimeEditingEnded)
            onTimeEditingEnded();
    };
    // This fires only when the editor commits a change; showTime sets text without notification,
    // so the bar's own updates never reach onTimeTyped.
    time.onTextChange = [this] {
        if (onTimeTyped)
            onTimeTyped(time.getText());
    };
    addAndMakeVisible(time);
    for (juce::Button* button :
         {static_cast<juce::Button*>(&start), static_cast<juce::Button*>(&previous), static_cast<juce::Button*>(&play),
          static_cast<juce::Button*>(&next), static_cast<juce::Button*>(&end), static_cast<juce::Button*>(&frames),
          static_cast<juce::Button*>(&loop)}) {
        // A click on a button leaves keyboard focus where it was, so keys keep reaching the
        // commands instead of the clicked button.
        button->setWantsKeyboardFocus(false);
        addAndMakeVisible(*button);
    }
    rate.setColour(juce::Label::textColourId, juce::Colour(0xffd0d0d0));
    rate.setFont(juce::Font(14.0f));
    addAndMakeVisible(rate);
    rate.setJustificationType(juce::Justification::centredRight);
}

void TransportBar::setPlaying(bool playing)
{
    play.setButtonText(playing ? "Pause" : "Play");
}

void TransportBar::triggerCommands(juce::ApplicationCommandManager& commands)
{
    start.setCommandToTrigger(&commands, kGoToStart, true);
    previous.setCommandToTrigger(&commands, kPreviousFrame, true);
    play.setCommandToTrigger(&commands, kPlayPause, true);
    next.setCommandToTrigger(&commands, kNextFrame, true);
    end.setCommandToTrigger(&commands, kGoToEnd, true);
    frames.setCommandToTrigger(&commands, kTimeAsFrames, true);
    loop.setCommandToTrigger(&commands, kLoopPlayback, true);
}

void TransportBar::setReachedRate(double fps, double target, int speed)
{
    // A negative fps means stopped and shows only the target, e.g. "30 fps"; while playing, fps
    // 29.94 against 30 gives "29.9 of 30 fps".
    const juce::String rates =
        fps < 0.0 ? juce::String(target, 0) + " fps" : juce::String(fps, 1) + " of " + juce::String(target, 0) + " fps";
    // The speed prefix appears only while playing at a speed other than 1, e.g. speed -2 gives "2x
    // backwards   29.9 of 30 fps".
    const juce::String pace = fps < 0.0 || speed == 1
                                  ? juce::String()
                                  : juce::String(std::abs(speed)) + (speed < 0 ? "x backwards   " : "x forwards   ");
    rate.setText(pace + rates, juce::dontSendNotification);
}

void TransportBar::showTime(const juce::String& text)
{
    // Skipped while editing so the running time does not overwrite what is being typed.
    if (!time.isBeingEdited())
        time.setText(text, juce::dontSendNotification);
}

void TransportBar::markTime(bool refused)
{
    // timeMarked compares this colour with kRefusedColour, so clearing to transparent is what
    // makes it report false.
    time.setColour(juce::Label::outlineColourId, refused ? kRefusedColour : juce::Colours::transparentBlack);
}

void TransportBar::resized()
{
    auto area = getLocalBounds().reduced(6, 4);
    time.setBounds(area.removeFromLeft(112));
    area.removeFromLeft(4);
    frames.setBounds(area.removeFromLeft(76));
    area.removeFromLeft(8);
    for (juce::Button* button :
         {static_cast<juce::Button*>(&start), static_cast<juce::Button*>(&previous), static_cast<juce::Button*>(&play),
          static_cast<juce::Button*>(&next), static_cast<juce::Button*>(&end)}) {
        // Play is wider than the others so that its "Pause" text fits.
        button->setBounds(area.removeFromLeft(button == &play ? 64 : 36));
        area.removeFromLeft(4);
    }
    area.removeFromLeft(8);
    loop.setBounds(area.removeFromLeft(130));
    rate.setBounds(area);
}

void TransportBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff2c2c2c));
}

} // namespace vorlane::studio
