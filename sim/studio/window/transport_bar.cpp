#include "transport_bar.h"

#include "studio_commands.h"

namespace vorlane::studio {

TransportBar::TransportBar()
{
    for (juce::Button* button :
         {static_cast<juce::Button*>(&start), static_cast<juce::Button*>(&previous), static_cast<juce::Button*>(&play),
          static_cast<juce::Button*>(&next), static_cast<juce::Button*>(&end), static_cast<juce::Button*>(&loop)}) {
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
    loop.setCommandToTrigger(&commands, kLoopPlayback, true);
}

void TransportBar::setReachedRate(double fps, double target)
{
    rate.setText(fps < 0.0 ? juce::String(target, 0) + " fps"
                           : juce::String(fps, 1) + " of " + juce::String(target, 0) + " fps",
                 juce::dontSendNotification);
}

void TransportBar::resized()
{
    auto area = getLocalBounds().reduced(6, 4);
    for (juce::Button* button :
         {static_cast<juce::Button*>(&start), static_cast<juce::Button*>(&previous), static_cast<juce::Button*>(&play),
          static_cast<juce::Button*>(&next), static_cast<juce::Button*>(&end)}) {
        button->setBounds(area.removeFromLeft(button == &play ? 64 : 36));
        area.removeFromLeft(4);
    }
    area.removeFromLeft(8);
    loop.setBounds(area.removeFromLeft(70));
    rate.setBounds(area.removeFromRight(140));
}

void TransportBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff2c2c2c));
}

} // namespace vorlane::studio
