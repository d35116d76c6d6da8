#include "command_keys.h"

namespace vorlane::studio {

bool CommandKeys::keyPressed(const juce::KeyPress& key, juce::Component* originator)
{
    // Only a real key is ever down: a press handed in by a program is always a press of its own.
    if (key.getKeyCode() == juce::KeyPress::spaceKey && juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::spaceKey)) {
        if (spaceHeld)
            return true; // a repeat
        spaceHeld = true;
    }
    const juce::KeyPress withoutAlt(key.getKeyCode(), key.getModifiers().withoutFlags(juce::ModifierKeys::altModifier),
                                    key.getTextCharacter());
    return manager.getKeyMappings()->keyPressed(withoutAlt, originator);
}

bool CommandKeys::keyStateChanged(bool, juce::Component*)
{
    if (!juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::spaceKey))
        spaceHeld = false;
    return false; // the others listening hear of it too
}

} // namespace vorlane::studio
