// The studio's main window: the document's views, the commands a person gives from menus, keys and
// buttons, and everything that opens, saves or discards a document (asking first when changes
// would be lost).
#pragma once

#include "command_keys.h"
#include "document.h"
#include "export_window.h"
#include "filter_arguments.h"
#include "studio_settings.h"
#include "studio_view.h"
#include "window_placement.h"
#include "window_renderer.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <memory>

namespace vorlane::studio {

class StudioWindow : public juce::DocumentWindow, public juce::MenuBarModel, public juce::ApplicationCommandTarget {
public:
    explicit StudioWindow(Document& document);
    ~StudioWindow() override;

    // When the window has been closed (after the user agreed to lose or saved any changes).
    std::function<void()> onClosed;

    // Any dialog still open is cancelled first; then unsaved changes are asked about.
    void closeButtonPressed() override;

    // The commands from menus, keys and buttons; tests invoke them as a person's input does.
    juce::ApplicationCommandManager& commands() { return commands_; }
    StudioView& content() { return *content_; }
    // Whether the window has been seen where it opens, which the window manager may take a moment to
    // settle; a program that sizes the window itself waits for it.
    bool settledOnScreen() const { return placement.settled(); }

    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID command, juce::ApplicationCommandInfo& info) override;
    bool perform(const InvocationInfo& invocation) override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int index, const juce::String& name) override;
    void menuItemSelected(int itemId, int menuIndex) override;

private:
    void newDocument();
    void openDocument();
    void openFile(const juce::File& file);
    void openRecent(int which);
    void save(std::function<void()> then = {});
    void saveAs(std::function<void()> then = {});
    void openLayerImage();
    void exportAs(ExportWindow::Kind kind);
    void startExport(ExportWindow::Kind kind, const juce::File& target);
    // Runs then on the target once the files the export would replace may go (asking first).
    void whenTheExportMayReplace(ExportWindow::Kind kind, const juce::File& target,
                                 std::function<void(const juce::File&)> then);
    // Puts the frei0r filter's arguments for one program, with the document's values, on the
    // clipboard; says what the filter gets instead of a value beyond its range.
    void copyFilterArguments(std::string frei0r::FilterArguments::*program);
    // Undo (back) or redo.
    void stepThroughHistory(bool back);
    // Runs then once the document's changes are saved or the user agreed to lose them.
    void whenChangesAreSafe(std::function<void()> then);
    void documentReplaced();
    void edited();
    // Runs action; when it fails, tells the user why under this title, then what follows for them
    // (advice), and returns false.
    bool succeeds(const juce::String& failureTitle, const juce::String& advice, const std::function<void()>& action);
    void alert(const juce::String& title, const juce::String& message,
               juce::MessageBoxIconType icon = juce::MessageBoxIconType::WarningIcon);
    // Asks a question with these buttons; answered gets the button's number from 1, 0 for none.
    void ask(const juce::String& title, const juce::String& message, const juce::StringArray& buttons,
             std::function<void(int)> answered);
    void updateTitle();
    void remember(const juce::File& file);
    juce::File startFolder() const;
    // The Open Recent menu: each project by its file's name, with its folder where two share a name.
    juce::PopupMenu recentMenu() const;

    Document& doc;
    WindowLook look;
    juce::ApplicationCommandManager commands_;
    std::unique_ptr<StudioView> content_;
    std::unique_ptr<juce::FileChooser> chooser;
    std::unique_ptr<ExportWindow> exporting;
    StudioSettings settings;
    juce::RecentlyOpenedFilesList recent;
    CommandKeys commandKeys;
    WindowPlacement placement;
    juce::TooltipWindow tooltips; // the buttons' tooltips, read from their commands
};

} // namespace vorlane::studio
