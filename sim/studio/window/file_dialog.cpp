#include "file_dialog.h"

#include "dialog_in_front.h"

namespace vorlane::studio {

namespace {

template <typename Part>
Part* partOf(juce::Component& parent)
{
    for (juce::Component* child : parent.getChildren()) {
        if (auto* part = dynamic_cast<Part*>(child))
            return part;
        if (Part* inside = partOf<Part>(*child))
            return inside;
    }
    return nullptr;
}

// JUCE's dialog takes a typed path in two steps (Return moves to the path's folder, a second Return
// chooses the file), never chooses a folder there is with Return (it only goes into it), hands the
// keyboard to its own window rather than to the name box, no longer closes on Escape once the name
// box has the keyboard, and selects its start file in the list once the folder has been read,
// putting that file's name in the box over whatever was typed meanwhile. Here its name box (the
// dialog's only text box) chooses a typed file or folder with one Return, cancels on Escape, keeps
// what is typed, and is where the keyboard goes whenever the window manager gives the dialog the
// keyboard.
void readyTheNameBox(juce::Component* dialog, bool choosesFolders)
{
    if (dynamic_cast<juce::FileChooserDialogBox*>(dialog) == nullptr)
        return;
    juce::TextEditor* box = partOf<juce::TextEditor>(*dialog);
    juce::FileBrowserComponent* browser = partOf<juce::FileBrowserComponent>(*dialog);
    if (box == nullptr || browser == nullptr)
        return;
    const juce::String suggested = box->getText();
    browser->setFileName({}); // nothing left to select once the folder has been read
    box->setText(suggested, false);
    box->onReturnKey = [box, browser, choosesFolders, window = juce::Component::SafePointer<juce::Component>(dialog),
                        choose = box->onReturnKey] {
        const juce::String typed = box->getText();
        const bool path = typed.containsChar(juce::File::getSeparatorChar());
        const bool folder = choosesFolders && browser->getRoot().getChildFile(typed).isDirectory();
        choose(); // to the path's folder, leaving its file's name in the box (none for a folder)
        if (path && box->getText().isNotEmpty())
            choose();
        else if (folder && window != nullptr)
            window->exitModalState(1); // the folder gone into is the one chosen
    };
    box->onEscapeKey = [window = juce::Component::SafePointer<juce::Component>(dialog)] {
        if (window != nullptr)
            window->exitModalState(0);
    };
    dialog->setWantsKeyboardFocus(false); // so the keyboard goes to its first stop, the box
    box->setExplicitFocusOrder(1);
    box->grabKeyboardFocus();
    box->selectAll(); // a name typed replaces the one suggested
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
    readyTheNameBox(dialog, (flags & juce::FileBrowserComponent::canSelectDirectories) != 0);
    showInFrontOf(dialog, beneath);
}

} // namespace vorlane::studio
