#include "file_dialog.h"

#include "dialog_restore.h"

namespace vorlane::studio {

namespace {

juce::TextEditor* nameBoxIn(juce::Component& parent)
{
    for (juce::Component* child : parent.getChildren()) {
        if (auto* box = dynamic_cast<juce::TextEditor*>(child))
            return box;
        if (juce::TextEditor* inside = nameBoxIn(*child))
            return inside;
    }
    return nullptr;
}

// JUCE's dialog takes a typed path in two steps (Return moves to the path's folder, a second Return
// chooses the file), hands the keyboard to its own window rather than to the name box, and once the
// name box has the keyboard no longer closes on Escape. Its name box is the dialog's only text box:
// it chooses a typed path with one Return, cancels on Escape, and is where the keyboard goes
// whenever the window manager gives the dialog the keyboard.
void readyTheNameBox(juce::Component* dialog)
{
    if (dynamic_cast<juce::FileChooserDialogBox*>(dialog) == nullptr)
        return;
    juce::TextEditor* box = nameBoxIn(*dialog);
    if (box == nullptr)
        return;
    box->onReturnKey = [box, choose = box->onReturnKey] {
        const bool path = box->getText().containsChar(juce::File::getSeparatorChar());
        choose(); // to the path's folder, leaving its file's name in the box (none for a folder)
        if (path && box->getText().isNotEmpty())
            choose();
    };
    box->onEscapeKey = [window = juce::Component::SafePointer<juce::Component>(dialog)] {
        if (window != nullptr)
            window->exitModalState(0);
    };
    dialog->setWantsKeyboardFocus(false); // so the keyboard goes to its first stop, the box
    box->setExplicitFocusOrder(1);
    box->grabKeyboardFocus();
}

} // namespace

void chooseFile(std::unique_ptr<juce::FileChooser>& holder, juce::Component& beneath, const juce::String& title,
                const juce::File& start, const juce::String& patterns, int flags,
                std::function<void(const juce::File&)> chosen)
{
    holder = std::make_unique<juce::FileChooser>(title, start, patterns, false);
    holder->launchAsync(flags, [chosen = std::move(chosen)](const juce::FileChooser& dialog) {
        if (dialog.getResult() != juce::File())
            chosen(dialog.getResult());
    });
    juce::Component* dialog = juce::Component::getCurrentlyModalComponent();
    readyTheNameBox(dialog);
    restoreWhenClosed(dialog, beneath);
}

} // namespace vorlane::studio
