// The keys that invoke the studio's commands, as a key listener for its windows. No command uses
// Alt, and Alt is left out of the keys pressed: when a window manager's Alt chord (Alt+F4) closes
// one of the studio's windows, the window manager takes the Alt key's release, JUCE goes on
// believing Alt is held, and every shortcut after it would otherwise be missed. Space held down
// plays or pauses once, on its press: the key's repeats while it is held (for a drag that pans the
// viewer) do nothing.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorlane::studio {

class CommandKeys : public juce::KeyListener {
public:
    explicit CommandKeys(juce::ApplicationCommandManager& commands) : manager(commands) {}

    bool keyPressed(const juce::KeyPress& key, juce::Component* originator) override;
    bool keyStateChanged(bool isKeyDown, juce::Component* originator) override;

private:
    juce::ApplicationCommandManager& manager;
    bool spaceHeld = false; // since a press of Space that was handled, until it is let go
};

} // namespace vorlane::studio
