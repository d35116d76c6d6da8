#include "file_dialog.h"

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

// JUCE's dialog opens with the keyboard on its file list, takes a typed path in two steps (Return
// moves to the path's folder, a second Return chooses the file) and, once its name box has the
// keyboard, no longer closes on Escape. Its name box is the dialog's only text box: it becomes the
// dialog's first keyboard stop, chooses a typed path with one Return, and cancels on Escape.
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
    box->setExplicitFocusOrder(1); // whenever the dialog takes the keyboard, the box has it
    box->grabKeyboardFocus();
}

} // namespace

void chooseFile(std::unique_ptr<juce::FileChooser>& holder, const juce::String& title, const juce::File& start,
                const juce::String& patterns, int flags, std::function<void(const juce::File&)> chosen)
{
    holder = std::make_unique<juce::FileChooser>(title, start, patterns, false);
    holder->launchAsync(flags, [chosen = std::move(chosen)](const juce::FileChooser& dialog) {
        if (dialog.getResult() != juce::File())
            chosen(dialog.getResult());
    });
    readyTheNameBox(juce::Component::getCurrentlyModalComponent());
}

} // namespace vorlane::studio
