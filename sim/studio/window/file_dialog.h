// The studio's file dialogs: JUCE's own on every desktop (not zenity's or kdialog's where one is
// installed), readied for the keyboard as people use a file dialog: the name box has the keyboard,
// Return on a typed name or whole path chooses it, Escape cancels.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vorlane::studio {

// Shows the dialog over beneath (kept alive by holder while it is open); chosen runs only when a
// file or folder was chosen, on the message thread, after the dialog has gone. Beneath is drawn
// again once the dialog has gone, however it closed.
void chooseFile(std::unique_ptr<juce::FileChooser>& holder, juce::Component& beneath, const juce::String& title,
                const juce::File& start, const juce::String& patterns, int flags,
                std::function<void(const juce::File&)> chosen);

} // namespace vorlane::studio
