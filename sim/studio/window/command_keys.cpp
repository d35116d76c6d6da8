#include "command_keys.h"

namespace vorlane::studio {

bool CommandKeys::keyPressed(const juce::KeyPress& key, juce::Component* originator)
{
    const juce::KeyPress withoutAlt(key.getKeyCode(), key.getModifiers().withoutFlags(juce::ModifierKeys::altModifier),
                                    key.getTextCharacter());
    return manager.getKeyMappings()->keyPressed(withoutAlt, originator);
}

} // namespace vorlane::studio
