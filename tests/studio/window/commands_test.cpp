// The studio's commands, declared once: menus, keys, the transport's tooltips and the keys help all
// read them, and each does what its name says.
#include "studio_window_fixture.h"

#include "studio_commands.h"

namespace vorlane::studio::test {
namespace {

// Builds a key press with JUCE's command modifier, optionally combined with Shift.
juce::KeyPress ctrl(int key, bool shift = false)
{
    return juce::KeyPress(key,
                          shift ? juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier
                                : juce::ModifierKeys::commandModifier,
                          0);
}

// A command's category names its menu. The test then searches that menu for an item that is bound
// to this window's command manager and carries the command's ID.
TEST_F(StudioWindowInProcess, EveryCommandIsInItsMenuWithItsKeys)
{
    juce::StringArray menus = window->getMenuBarNames();
    for (const juce::CommandID command : allStudioCommands()) {
        const juce::ApplicationCommandInfo* info = window->commands().getCommandForID(command);
        ASSERT_NE(info, nullptr) << command;
        const int index = menus.indexOf(info->categoryName);
        ASSERT_GE(index, 0) << info->shortName;
        bool listed = false;
        const juce::PopupMenu menu = window->getMenuForIndex(index, menus[index]);
        for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
            listed = listed || item.getItem().commandManager == &window->commands() && item.getItem().itemID == command;
        EXPECT_TRUE(listed) << info->shortName << " is not in the " << menus[index] << " menu";
    }
}

TEST_F(StudioWindowInProcess, TheKeysOfACommandAreThoseItDeclares)
{
    const struct {
        juce::CommandID command;
        juce::KeyPress key;
    } cases[] = {{kSaveProject, ctrl('s')},
                 {kSaveProjectAs, ctrl('s', true)},
                 {kUndo, ctrl('z')},
                 {kRedo, ctrl('z', true)},
                 {kRedo, ctrl('y')},
                 {kQuit, ctrl('q')},
                 {kPlayPause, juce::KeyPress(juce::KeyPress::spaceKey)},
                 {kPreviousFrame, juce::KeyPress(juce::KeyPress::leftKey)},
                 {kGoToEnd, juce::KeyPress(juce::KeyPress::endKey)}};
    for (const auto& c : cases)
        EXPECT_EQ(window->commands().getKeyMappings()->findCommandForKeyPress(c.key), c.command)
            << c.key.getTextDescription();
}

TEST_F(StudioWindowInProcess, UndoAndBothRedoKeysStepThroughTheHistory)
{
    const double before = frequency();
    changeFrequency(7.0);
    // Each redo key is tried in turn. Each round ends back at frequency 7, so the next round's
    // undo again has a change to step back over.
    for (const juce::KeyPress& redo : {ctrl('y'), ctrl('z', true)}) {
        ASSERT_TRUE(press(ctrl('z')));
        EXPECT_EQ(frequency(), before);
        EXPECT_FALSE(window->commands().getCommandForID(kUndo) == nullptr);
        ASSERT_TRUE(press(redo)) << redo.getTextDescription();
        EXPECT_EQ(frequency(), 7.0) << redo.getTextDescription();
    }
}

TEST_F(StudioWindowInProcess, ShortcutsWorkWhileAltIsBelievedHeld)
{
    // After Alt+F4 closed a dialog, the window manager kept the Alt key's release: JUCE still
    // reports Alt with every key.
    const double before = frequency();
    changeFrequency(7.0);
    // Undo must still work when Alt is reported along with Ctrl+Z.
    ASSERT_TRUE(press(juce::KeyPress('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::altModifier, 0)));
    EXPECT_EQ(frequency(), before);
}

TEST_F(StudioWindowInProcess, PlaybackKeysMoveThroughTheFrames)
{
    // End goes to the last frame, frameCount - 1, and Left then steps back by one, to frameCount -
    // 2.
    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::endKey)));
    EXPECT_EQ(window->content().frame(), document->composition().frameCount() - 1);
    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::leftKey)));
    EXPECT_EQ(window->content().frame(), document->composition().frameCount() - 2);
    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::homeKey)));
    EXPECT_EQ(window->content().frame(), 0);
    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::spaceKey)));
    EXPECT_TRUE(window->content().playing());
    // Playback advances asynchronously, so the test waits for the frame to move rather than
    // checking straight away.
    EXPECT_TRUE(runUntil([this] { return window->content().frame() > 0; })) << "playback did not advance";
    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::spaceKey)));
    EXPECT_FALSE(window->content().playing());
}

TEST_F(StudioWindowInProcess, TransportTooltipsAndTheKeysHelpComeFromTheCommands)
{
    auto& commands = window->commands();
    int buttons = 0;
    // std::function lets the lambda call itself to walk the whole component tree.
    std::function<void(juce::Component&)> visit = [&](juce::Component& c) {
        // Only buttons bound to a command are checked. Each one's tooltip must contain the
        // command's description and the text of every key assigned to it.
        if (auto* button = dynamic_cast<juce::Button*>(&c); button != nullptr && button->getCommandID() != 0) {
            ++buttons;
            const juce::String description = commands.getDescriptionOfCommand(button->getCommandID());
            EXPECT_TRUE(button->getTooltip().contains(description)) << button->getTooltip();
            for (const juce::KeyPress& key :
                 commands.getKeyMappings()->getKeyPressesAssignedToCommand(button->getCommandID()))
                EXPECT_TRUE(button->getTooltip().contains(key.getTextDescription())) << button->getTooltip();
        }
        for (juce::Component* child : c.getChildren())
            visit(*child);
    };
    visit(window->content());
    EXPECT_EQ(buttons, 7) << "start, back, play, on, end, frames and loop playback";
    const juce::String help = keysHelpText(commands);
    // The keys help must list every key for Redo, which has two.
    for (const juce::KeyPress& key : commands.getKeyMappings()->getKeyPressesAssignedToCommand(kRedo))
        EXPECT_TRUE(help.contains(key.getTextDescription())) << help;
    // A key of punctuation is quoted, so that it stands out from the list's commas.
    EXPECT_TRUE(help.contains("cursor left, page up, ','  a frame back")) << help;
}

// At the window's least size the keys help is taller than the room under the panel: it scrolls,
// all of it there to scroll to, instead of being cut off.
TEST_F(StudioWindowInProcess, TheKeysHelpScrollsWhereTheWindowIsTooShortForIt)
{
    // 900 × 560 is the window's least size.
    window->setSize(900, 560);
    juce::Viewport* view = nullptr;
    for (juce::Component* child : window->content().getChildren())
        if (auto* viewport = dynamic_cast<juce::Viewport*>(child))
            view = viewport;
    ASSERT_NE(view, nullptr) << "no scrolling view in the window";
    // Layout is applied asynchronously, so the test waits until the view fits inside its parent.
    ASSERT_TRUE(runUntil([view] { return view->getBottom() <= view->getParentHeight(); }));
    const auto* help = dynamic_cast<juce::Label*>(view->getViewedComponent());
    ASSERT_NE(help, nullptr);
    // The help text is the keys help, then a blank line, then the mouse help.
    EXPECT_EQ(help->getText(), keysHelpText(window->commands()) + "\n\n" + kMouseHelp);
    EXPECT_GT(help->getHeight(), view->getHeight()) << "nothing to scroll at the least size";
    EXPECT_TRUE(view->canScrollVertically());
}

TEST_F(StudioWindowInProcess, QuittingWithADialogOpenCancelsItAndCloses)
{
    // Opening Save As gives a dialog that is still open when Quit arrives.
    invoke(kSaveProjectAs);
    ASSERT_NE(waitForDialog("Save the project as"), nullptr);
    invoke(kQuit);
    // The fixture's closed flag shows that the window really closed, and no dialog may be left
    // open afterwards.
    EXPECT_TRUE(runUntil([this] { return closed; }));
    EXPECT_EQ(dialog(), nullptr);
}

// The filter's arguments go to the clipboard with the document's own values, for the program asked.
TEST_F(StudioWindowInProcess, CopyFilterPutsTheProgramsArgumentsWithTheProjectsValuesOnTheClipboard)
{
    // The frequency of 7 set here appears as 0.07 in the arguments for each program.
    changeFrequency(7.0);
    const struct {
        juce::CommandID command;
        const char* starts;
        const char* holds;
    } cases[] = {{kCopyFfmpegArguments, "-vf 'frei0r=vorlane:0.07|", "0000ff/100/0 ff0000/100/1'"},
                 {kCopyMeltArguments, "-filter frei0r.vorlane Frequency=0.07 ", "'Gradient=0000ff/100/0"},
                 {kCopyGstreamerArguments, "frei0r-filter-vorlane frequency=0.07 ", "loop=false"}};
    for (const auto& c : cases) {
        // The clipboard is seeded first, so that each case sees only text its own command placed
        // there.
        juce::SystemClipboard::copyTextToClipboard("before");
        ASSERT_TRUE(invoke(c.command));
        const juce::String copied = juce::SystemClipboard::getTextFromClipboard();
        EXPECT_TRUE(copied.startsWith(c.starts)) << copied;
        EXPECT_TRUE(copied.contains(c.holds)) << copied;
    }
}

} // namespace
} // namespace vorlane::studio::test
