#include "studio_window.h"

#include "colour_picker_dialog.h"
#include "png_file.h"
#include "project_file.h"

#include <iostream>

namespace vorlane::studio {

namespace {

enum MenuItem {
    kNew = 1,
    kOpen,
    kSave,
    kSaveAs,
    kOpenLayer,
    kExportFrames,
    kExportVideo,
    kQuit,
    kUndo,
    kRedo,
    kZoomFit,
    kZoom50,
    kZoom100,
    kZoom200,
    kPlay,
    kLoop,
    kToStart,
    kToEnd,
    kFrameBack,
    kFrameOn,
    kRecentFirst = 100,
};

constexpr int kMaxRecent = 8;
const char* const kProjectPattern = "*.json";

juce::PopupMenu::Item item(int id, const juce::String& text, const juce::String& keys = {}, bool enabled = true)
{
    juce::PopupMenu::Item entry(text);
    entry.itemID = id;
    entry.shortcutKeyDescription = keys;
    entry.isEnabled = enabled;
    return entry;
}

// The dialog's window takes the keyboard once the window manager has shown it, and then hands it to
// a component of its own choosing: for a moment after, the box takes it back.
void keepTheKeyboard(juce::Component::SafePointer<juce::Component> target, int ticksLeft = 100, int settling = 15)
{
    constexpr int kTickMs = 20;
    if (target == nullptr || ticksLeft == 0)
        return;
    const juce::ComponentPeer* peer = target->getPeer();
    if (peer != nullptr && peer->isFocused()) {
        if (!target->hasKeyboardFocus(false))
            target->grabKeyboardFocus();
        if (--settling == 0)
            return;
    }
    juce::Timer::callAfterDelay(kTickMs,
                                [target, ticksLeft, settling] { keepTheKeyboard(target, ticksLeft - 1, settling); });
}

// JUCE's own file dialog (where the desktop has no other) opens with the keyboard on its file list,
// takes a typed path in two steps (Return moves to the path's folder, a second Return chooses the
// file) and, once the name box has the keyboard, no longer closes on Escape. Here the name box gets
// the keyboard, Return on a path chooses it at once, and Escape cancels from the box too.
void readyTheNameBox(juce::Component* dialog)
{
    if (dynamic_cast<juce::FileChooserDialogBox*>(dialog) == nullptr)
        return;
    std::function<juce::TextEditor*(juce::Component&)> find = [&find](juce::Component& parent) -> juce::TextEditor* {
        for (juce::Component* child : parent.getChildren()) {
            if (auto* box = dynamic_cast<juce::TextEditor*>(child))
                return box;
            if (juce::TextEditor* inside = find(*child))
                return inside;
        }
        return nullptr;
    };
    juce::TextEditor* box = find(*dialog);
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
    box->setExplicitFocusOrder(1); // the dialog's first stop whenever it takes the keyboard
    keepTheKeyboard(box);
}

juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "vorlane-studio";
    options.filenameSuffix = ".settings";
    options.folderName = ".config/vorlane-studio";
    return options;
}

} // namespace

StudioWindow::StudioWindow(Document& document)
    : juce::DocumentWindow("Vorlane Studio", juce::Colour(0xff2a2a2a), juce::DocumentWindow::allButtons),
      doc(document),
      settings(std::make_unique<juce::PropertiesFile>(settingsOptions()))
{
    recent.setMaxNumberOfItems(kMaxRecent);
    recent.restoreFromString(settings->getValue("recent"));
    if (!doc.path().empty())
        remember(juce::File(doc.path())); // the project it was started with
    doc.setPickerDialog(
        [this](const std::string& title, const PF_PixelFloat& start) { return askForColour(title, start, this); });
    view = std::make_unique<StudioView>(doc);
    view->onEdited = [this] { edited(); };
    view->onError = [this](const juce::String& message) { alert("The effect failed", message); };

    setUsingNativeTitleBar(true);
    setMenuBar(this, 24);
    setContentNonOwned(view.get(), false);
    setResizable(true, false);
    setResizeLimits(900, 560, 8192, 8192);
    // Sized on the whole screen: the work area a window manager publishes may not be known yet.
    const juce::Rectangle<int> screen = juce::Desktop::getInstance().getDisplays().getTotalBounds(false);
    const juce::Rectangle<int> preferred(1360, 800);
    setBounds(screen.isEmpty() ? preferred
                               : preferred.getIntersection(screen.withZeroOrigin()).withCentre(screen.getCentre()));
    updateTitle();
    setVisible(true);
    view->grabKeyboardFocus();
}

StudioWindow::~StudioWindow()
{
    setMenuBar(nullptr);
    clearContentComponent();
    doc.setPickerDialog({});
}

void StudioWindow::updateTitle()
{
    const juce::String name = doc.path().empty() ? "Untitled" : juce::File(doc.path()).getFileName();
    setName("Vorlane Studio - " + name + (doc.unsaved() ? " *" : ""));
    menuItemsChanged();
}

void StudioWindow::edited()
{
    updateTitle();
}

void StudioWindow::documentReplaced()
{
    view->stopPlayback();
    view->documentChanged(true);
    updateTitle();
}

bool StudioWindow::succeeds(const juce::String& failureTitle, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        alert(failureTitle, error.what());
        return false;
    }
}

void StudioWindow::alert(const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon)
{
    // Also on the standard error, where a session's log keeps it.
    std::cerr << "vorlane-studio: " << title << ": " << message << std::endl;
    juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                     .withIconType(icon)
                                     .withTitle(title)
                                     .withMessage(message)
                                     .withButton("OK")
                                     .withAssociatedComponent(this),
                                 nullptr);
}

juce::File StudioWindow::startFolder() const
{
    return doc.path().empty() ? juce::File::getCurrentWorkingDirectory() : juce::File(doc.path()).getParentDirectory();
}

void StudioWindow::remember(const juce::File& file)
{
    recent.addFile(file);
    settings->setValue("recent", recent.toString());
    settings->saveIfNeeded();
}

void StudioWindow::whenChangesAreSafe(std::function<void()> then)
{
    if (!doc.unsaved()) {
        then();
        return;
    }
    const juce::String name = doc.path().empty() ? "Untitled" : juce::File(doc.path()).getFileName();
    juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                     .withIconType(juce::MessageBoxIconType::QuestionIcon)
                                     .withTitle("Unsaved changes")
                                     .withMessage("Save the changes to \"" + name + "\" first?")
                                     .withButton("Save")
                                     .withButton("Don't Save")
                                     .withButton("Cancel")
                                     .withAssociatedComponent(this),
                                 [this, then](int choice) {
                                     if (choice == 1)
                                         save(then);
                                     else if (choice == 2)
                                         then();
                                 });
}

void StudioWindow::closeButtonPressed()
{
    whenChangesAreSafe([this] {
        view->stopPlayback();
        if (onClosed)
            onClosed();
    });
}

void StudioWindow::newDocument()
{
    whenChangesAreSafe([this] {
        succeeds("Could not apply the effect", [this] { doc.startNew(); });
        documentReplaced();
    });
}

void StudioWindow::openFile(const juce::File& file)
{
    const bool opened = succeeds("Could not open " + file.getFileName(), [this, &file] {
        doc.open(file.getFullPathName().toStdString());
        remember(file);
    });
    if (opened) // else the document shown stays as it was
        documentReplaced();
}

void StudioWindow::openDocument()
{
    whenChangesAreSafe([this] {
        choose("Open a project", startFolder(), kProjectPattern,
               juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
               [this](const juce::File& file) { openFile(file); });
    });
}

void StudioWindow::openRecent(int which)
{
    const juce::File file = recent.getFile(which);
    whenChangesAreSafe([this, file] { openFile(file); });
}

void StudioWindow::save(std::function<void()> then)
{
    if (doc.path().empty()) {
        saveAs(std::move(then));
        return;
    }
    if (!succeeds("Could not save", [this] { doc.save(); }))
        return;
    updateTitle();
    if (then)
        then();
}

void StudioWindow::saveAs(std::function<void()> then)
{
    const juce::File suggested =
        doc.path().empty() ? startFolder().getChildFile("Untitled.json") : juce::File(doc.path());
    choose("Save the project as", suggested, kProjectPattern,
           juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
               juce::FileBrowserComponent::warnAboutOverwriting,
           [this, then](const juce::File& file) {
               const bool saved = succeeds("Could not save " + file.getFileName(), [this, &file] {
                   doc.saveAs(file.getFullPathName().toStdString());
                   remember(file);
               });
               if (!saved)
                   return;
               updateTitle();
               if (then)
                   then();
           });
}

void StudioWindow::openLayerImage()
{
    choose("Open a layer image", startFolder(), "*.png",
           juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
           [this](const juce::File& file) {
               const bool opened = succeeds("Could not open " + file.getFileName(), [this, &file] {
                   doc.setLayer(sim::readLayerPng(file.getFullPathName().toStdString()));
               });
               if (opened)
                   view->documentChanged(false);
           });
}

void StudioWindow::exportAs(ExportWindow::Kind kind)
{
    view->stopPlayback();
    const bool frames = kind == ExportWindow::Kind::Frames;
    const auto started = [this, kind](const juce::File& target) {
        succeeds("Could not export", [this, kind, &target] {
            exporting = std::make_unique<ExportWindow>(doc, kind, target, [this](bool ok, const juce::String& message) {
                juce::MessageManager::callAsync([this] { exporting.reset(); });
                alert(ok ? "Export finished" : "Export stopped", message,
                      ok ? juce::MessageBoxIconType::InfoIcon : juce::MessageBoxIconType::WarningIcon);
            });
        });
    };
    if (frames) // into a folder there is, or one to make: the dialog takes a new name too
        choose("Export the frames into a folder", startFolder().getChildFile("frames"), {},
               juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectDirectories, started);
    else
        choose("Export a video (MP4, and a GIF beside it)", startFolder().getChildFile("vorlane.mp4"), "*.mp4",
               juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                   juce::FileBrowserComponent::warnAboutOverwriting,
               [this, started](const juce::File& target) { whenTheGifMayGo(target, started); });
}

void StudioWindow::whenTheGifMayGo(const juce::File& video, std::function<void(const juce::File&)> then)
{
    // The dialog asked about the MP4 only; the GIF made beside it is asked about here.
    const juce::File gif = video.withFileExtension("gif");
    if (!gif.exists()) {
        then(video);
        return;
    }
    juce::AlertWindow::showAsync(
        juce::MessageBoxOptions()
            .withIconType(juce::MessageBoxIconType::QuestionIcon)
            .withTitle("Replace the GIF?")
            .withMessage("\"" + gif.getFileName() + "\" already exists beside the video. Replace it too?")
            .withButton("Replace")
            .withButton("Cancel")
            .withAssociatedComponent(this),
        [video, then](int choice) {
            if (choice == 1)
                then(video);
        });
}

void StudioWindow::choose(const juce::String& title, const juce::File& start, const juce::String& patterns, int flags,
                          std::function<void(const juce::File&)> chosen)
{
    // JUCE's own dialog on every desktop, not zenity's or kdialog's where one is installed: it takes a
    // typed path, Return and Escape as the studio readies it.
    chooser = std::make_unique<juce::FileChooser>(title, start, patterns, false);
    chooser->launchAsync(flags, [chosen](const juce::FileChooser& dialog) {
        if (dialog.getResult() != juce::File())
            chosen(dialog.getResult());
    });
    readyTheNameBox(juce::Component::getCurrentlyModalComponent());
}

void StudioWindow::stepThroughHistory(bool back)
{
    bool moved = true; // a step that failed half-way may have changed the document too
    succeeds(back ? "Could not undo" : "Could not redo",
             [this, back, &moved] { moved = back ? doc.undo() : doc.redo(); });
    if (!moved)
        return;
    view->documentChanged(false);
    updateTitle();
}

bool StudioWindow::keyPressed(const juce::KeyPress& key)
{
    const juce::ModifierKeys mods = key.getModifiers();
    if (!mods.isCommandDown())
        return view->keyPressed(key);
    const int code = juce::CharacterFunctions::toLowerCase(static_cast<juce::juce_wchar>(key.getKeyCode()));
    if (code == 'z')
        stepThroughHistory(!mods.isShiftDown());
    else if (code == 's' && mods.isShiftDown())
        saveAs();
    else if (code == 's')
        save();
    else if (code == 'o')
        openDocument();
    else if (code == 'n')
        newDocument();
    else if (code == 'q')
        closeButtonPressed();
    else
        return false;
    return true;
}

juce::StringArray StudioWindow::getMenuBarNames()
{
    return {"File", "Edit", "View", "Playback"};
}

juce::PopupMenu StudioWindow::getMenuForIndex(int index, const juce::String&)
{
    juce::PopupMenu menu;
    if (index == 0) {
        menu.addItem(item(kNew, "New", "Ctrl+N"));
        menu.addItem(item(kOpen, "Open...", "Ctrl+O"));
        juce::PopupMenu recentMenu;
        recent.createPopupMenuItems(recentMenu, kRecentFirst, false, true);
        menu.addSubMenu("Open Recent", recentMenu, recent.getNumFiles() > 0);
        menu.addSeparator();
        menu.addItem(item(kSave, "Save", "Ctrl+S"));
        menu.addItem(item(kSaveAs, "Save As...", "Ctrl+Shift+S"));
        menu.addSeparator();
        menu.addItem(item(kOpenLayer, "Open Layer Image..."));
        menu.addSeparator();
        menu.addItem(item(kExportFrames, "Export Frames (PNG)..."));
        menu.addItem(item(kExportVideo, "Export Video (MP4, GIF)..."));
        menu.addSeparator();
        menu.addItem(item(kQuit, "Quit", "Ctrl+Q"));
    } else if (index == 1) {
        menu.addItem(item(kUndo, "Undo", "Ctrl+Z", doc.canUndo()));
        menu.addItem(item(kRedo, "Redo", "Ctrl+Shift+Z", doc.canRedo()));
    } else if (index == 2) {
        const double zoom = view->viewer().zoom();
        menu.addItem(kZoomFit, "Zoom to Fit", true, zoom == 0.0);
        menu.addItem(kZoom50, "50 %", true, zoom == 0.5);
        menu.addItem(kZoom100, "100 %", true, zoom == 1.0);
        menu.addItem(kZoom200, "200 %", true, zoom == 2.0);
    } else {
        menu.addItem(item(kPlay, view->playing() ? "Pause" : "Play", "Space"));
        juce::PopupMenu::Item loop = item(kLoop, "Loop", "");
        loop.isTicked = view->looping();
        menu.addItem(loop);
        menu.addSeparator();
        menu.addItem(item(kToStart, "Go to Start", "Home"));
        menu.addItem(item(kToEnd, "Go to End", "End"));
        menu.addItem(item(kFrameBack, "Previous Frame", "Left"));
        menu.addItem(item(kFrameOn, "Next Frame", "Right"));
    }
    return menu;
}

void StudioWindow::menuItemSelected(int itemId, int)
{
    if (itemId >= kRecentFirst) {
        openRecent(itemId - kRecentFirst);
        return;
    }
    switch (itemId) {
    case kNew:
        newDocument();
        break;
    case kOpen:
        openDocument();
        break;
    case kSave:
        save();
        break;
    case kSaveAs:
        saveAs();
        break;
    case kOpenLayer:
        openLayerImage();
        break;
    case kExportFrames:
        exportAs(ExportWindow::Kind::Frames);
        break;
    case kExportVideo:
        exportAs(ExportWindow::Kind::Video);
        break;
    case kQuit:
        closeButtonPressed();
        break;
    case kUndo:
        stepThroughHistory(true);
        break;
    case kRedo:
        stepThroughHistory(false);
        break;
    case kZoomFit:
        view->viewer().setZoom(0.0);
        break;
    case kZoom50:
        view->viewer().setZoom(0.5);
        break;
    case kZoom100:
        view->viewer().setZoom(1.0);
        break;
    case kZoom200:
        view->viewer().setZoom(2.0);
        break;
    case kPlay:
        view->togglePlayback();
        break;
    case kLoop:
        view->setLooping(!view->looping());
        break;
    case kToStart:
        view->seek(0);
        break;
    case kToEnd:
        view->seek(doc.composition().frameCount() - 1);
        break;
    case kFrameBack:
        view->step(-1);
        break;
    case kFrameOn:
        view->step(1);
        break;
    default:
        break;
    }
}

} // namespace vorlane::studio
