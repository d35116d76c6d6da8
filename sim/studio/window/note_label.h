// A note shown for a while over other controls, white on a dark ground, with a red outline when it
// says why something typed was refused; a long note goes on to further lines rather than being
// squeezed. Whoever shows it places it and hides it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane::studio {

// The red that marks what was refused, on a field and on the note that says why.
extern const juce::Colour kRefusedColour;

// The height a label needs to show all its text wrapped at this width, less its border.
int heightOfLabelText(const juce::Label& label, int width);

class NoteLabel : public juce::Label {
public:
    NoteLabel();

    // Shows text, width wide and as tall as its lines, in front of its siblings.
    void show(const juce::String& text, bool refused, int width);
};

} // namespace vorlane::studio
