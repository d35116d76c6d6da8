/*
 * Fixes the note's look once in the constructor; show then sets the text and outline and sizes the
 * label to its wrapped lines through heightOfLabelText.
 */
#include "note_label.h"

#include <cmath>

namespace vorlane::studio {

namespace {

const juce::Colour kNoteColour(0xf0303848);
constexpr float kNoteFontHeight = 13.0f;

} // namespace

const juce::Colour kRefusedColour(0xffd84040);

int heightOfLabelText(const juce::Label& label, int width)
{
    juce::AttributedString lines;
    lines.append(label.getText(), label.getFont());
    juce::TextLayout layout;
    layout.createLayout(lines, static_cast<float>(width - label.getBorderSize().getLeftAndRight()));
    // Rounds the wrapped height up and adds the vertical border plus 2: a layout 15.2 high with
    // the note's 3 and 3 border gives 16 + 6 + 2 = 24.
    return static_cast<int>(std::ceil(layout.getHeight())) + label.getBorderSize().getTopAndBottom() + 2;
}

NoteLabel::NoteLabel()
{
    setFont(juce::Font(kNoteFontHeight));
    setJustificationType(juce::Justification::topLeft);
    // A scale of 1 keeps the text from being squeezed narrower.
    setMinimumHorizontalScale(1.0f);
    setBorderSize(juce::BorderSize<int>(3, 6, 3, 6));
    setColour(juce::Label::backgroundColourId, kNoteColour);
    setColour(juce::Label::textColourId, juce::Colours::white);
    // Clicks pass through to the controls beneath.
    setInterceptsMouseClicks(false, false);
}

void NoteLabel::show(const juce::String& text, bool refused, int width)
{
    setText(text, juce::dontSendNotification);
    setColour(juce::Label::outlineColourId, refused ? kRefusedColour : juce::Colours::transparentBlack);
    setSize(width, heightOfLabelText(*this, width));
    setVisible(true);
    // Comes to the front without taking the keyboard.
    toFront(false);
}

} // namespace vorlane::studio
