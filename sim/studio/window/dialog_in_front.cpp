#include "dialog_in_front.h"

namespace vorlane::studio {

void showInFrontOf(juce::Component* dialog, juce::Component& beneath)
{
    if (dialog == nullptr)
        return;
    // Asked after the request that maps it, so the window manager knows the window by then.
    dialog->toFront(true);
    juce::ModalComponentManager::getInstance()->attachCallback(
        dialog,
        juce::ModalCallbackFunction::create([window = juce::Component::SafePointer<juce::Component>(&beneath)](int) {
            // After the message that destroys the dialog's window, and whatever the dialog's answer
            // opened.
            juce::MessageManager::callAsync([window] {
                if (window == nullptr)
                    return;
                window->repaint();
                if (juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0)
                    window->getTopLevelComponent()->toFront(true);
            });
        }));
}

} // namespace vorlane::studio
