// The studio's main window: the document's views, the menus and their keys, and everything that
// opens, saves or discards a document (asking first when changes would be lost).
#pragma once

#include "document.h"
#include "export_window.h"
#include "studio_view.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <memory>

namespace vorlane::studio {

class StudioWindow : public juce::DocumentWindow, public juce::MenuBarModel {
public:
    explicit StudioWindow(Document& document);
    ~StudioWindow() override;

    // When the window has been closed (after the user agreed to lose or saved any changes).
    std::function<void()> onClosed;

    void closeButtonPressed() override;
    bool keyPressed(const juce::KeyPress& key) override;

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
    // Runs then on the video once a GIF of the same name beside it may be replaced (asking first).
    void whenTheGifMayGo(const juce::File& video, std::function<void(const juce::File&)> then);
    // Asks for a file (or folder) in a dialog; chosen runs only when one was chosen.
    void choose(const juce::String& title, const juce::File& start, const juce::String& patterns, int flags,
                std::function<void(const juce::File&)> chosen);
    // Undo (back) or redo.
    void stepThroughHistory(bool back);
    // Runs then once the document's changes are saved or the user agreed to lose them.
    void whenChangesAreSafe(std::function<void()> then);
    void documentReplaced();
    void edited();
    // Runs action; when it fails, tells the user why under this title and returns false.
    bool succeeds(const juce::String& failureTitle, const std::function<void()>& action);
    void alert(const juce::String& title, const juce::String& message,
               juce::MessageBoxIconType icon = juce::MessageBoxIconType::WarningIcon);
    void updateTitle();
    void remember(const juce::File& file);
    juce::File startFolder() const;

    Document& doc;
    std::unique_ptr<StudioView> view;
    std::unique_ptr<juce::FileChooser> chooser;
    std::unique_ptr<ExportWindow> exporting;
    std::unique_ptr<juce::PropertiesFile> settings;
    juce::RecentlyOpenedFilesList recent;
};

} // namespace vorlane::studio
