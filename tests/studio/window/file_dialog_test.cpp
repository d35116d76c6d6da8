// The studio readies JUCE's file dialog through its parts: a dialog box holding one file browser
// with one text box for the name. These fail first when a JUCE update changes that dialog.
#include "studio_window_fixture.h"

#include "studio_commands.h"

namespace vorlane::studio::test {
namespace {

TEST_F(StudioWindowInProcess, TheFileDialogHasTheNameBoxItsKeysAreGivenTo)
{
    ASSERT_TRUE(invoke(kSaveProjectAs));
    juce::Component* shown = waitForDialog("Save the project as");
    ASSERT_NE(dynamic_cast<juce::FileChooserDialogBox*>(shown), nullptr);
    int boxes = 0;
    int browsers = 0;
    std::function<void(juce::Component&)> count = [&](juce::Component& c) {
        boxes += dynamic_cast<juce::TextEditor*>(&c) != nullptr;
        browsers += dynamic_cast<juce::FileBrowserComponent*>(&c) != nullptr;
        for (juce::Component* child : c.getChildren())
            count(*child);
    };
    count(*shown);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(browsers, 1);
    // Once the window manager has given the dialog the keyboard, the name box has it, with the
    // suggested name selected so that typing replaces it.
    ASSERT_TRUE(clickToFocus(*shown));
    auto* box = dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent());
    EXPECT_TRUE(shown->isParentOf(box));
    EXPECT_EQ(box->getText(), "Untitled.json");
    EXPECT_EQ(box->getHighlightedText(), "Untitled.json");
}

} // namespace
} // namespace vorlane::studio::test
