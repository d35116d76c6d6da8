#include "studio_window.h"

#include "colour_picker_dialog.h"
#include "composition_dialog.h"
#include "dialog_in_front.h"
#include "file_dialog.h"
#include "media/png_file.h"
#include "studio_commands.h"

#include <iostream>

namespace vorlane::studio {

namespace {

constexpr int kMaxRecent = 8;
constexpr int kLeastWidth = 900;
constexpr int kLeastHeight = 560;
constexpr int kRecentMenuFirst = 100; // the recent projects' menu ids: not commands, files
const char* const kProjectPattern = "*.json";
const char* const kMenuNames[] = {"File", "Edit", "View", "Composition", "Playback"};

juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "vorlane-studio";
    options.filenameSuffix = ".settings";
    options.folderName = ".config/vorlane-studio";
    return options;
}

// The viewer's zoom a View command chooses: 0 fits the layer to the viewer.
double zoomOf(juce::CommandID command)
{
    return command == kZoom50 ? 0.5 : command == kZoom100 ? 1.0 : command == kZoom200 ? 2.0 : 0.0;
}

juce::String documentName(const Document& doc)
{
    return doc.path().empty() ? juce::String("Untitled") : juce::File(doc.path()).getFileName();
}

} // namespace

StudioWindow::StudioWindow(Document& document)
    : juce::DocumentWindow("Vorlane Studio", juce::Colour(0xff2a2a2a), juce::DocumentWindow::allButtons),
      doc(document),
      settings(std::make_unique<juce::PropertiesFile>(settingsOptions())),
      commandKeys(commands_)
{
    commands_.registerAllCommandsForTarget(this);
    commands_.setFirstCommandTarget(this);
    addKeyListener(&commandKeys);

    recent.setMaxNumberOfItems(kMaxRecent);
    recent.restoreFromString(settings->getValue("recent"));
    if (!doc.path().empty())
        remember(juce::File(doc.path())); // the project it was started with
    doc.setPickerDialog([this](const std::string& title, const PF_PixelFloat& start) {
        return askForColour(title, start, this, &commandKeys);
    });
    content_ = std::make_unique<StudioView>(doc, commands_);
    content_->onEdited = [this] { edited(); };
    content_->onError = [this](const juce::String& message) { alert("The effect failed", message); };
    content_->onTypingRefused = [this](const juce::String& message) { alert("Not a number", message); };
    content_->onTimeRefused = [this](const juce::String& message) { alert("Not a time", message); };

    setUsingNativeTitleBar(true);
    setApplicationCommandManagerToWatch(&commands_);
    setMenuBar(this, 24);
    setContentNonOwned(content_.get(), false);
    setResizable(true, false);
    setResizeLimits(kLeastWidth, kLeastHeight, 8192, 8192);
    placeOnScreen();
    updateTitle();
    setVisible(true);
    if (juce::ComponentPeer* peer = getPeer())
        peer->addScaleFactorListener(this);
    content_->grabKeyboardFocus();
}

void StudioWindow::placeOnScreen()
{
    // Sized on the whole screen: the work area a window manager publishes may not be known yet.
    const juce::Rectangle<int> screen = juce::Desktop::getInstance().getDisplays().getTotalBounds(false);
    const juce::Rectangle<int> preferred(1360, 800);
    setBounds(screen.isEmpty() ? preferred
                               : preferred.getIntersection(screen.withZeroOrigin()).withCentre(screen.getCentre()));
}

void StudioWindow::placeAgainIfSqueezed(int leastWidth, int leastHeight)
{
    if (placedAgain || (getWidth() >= leastWidth && getHeight() >= leastHeight))
        return;
    placedAgain = true;
    juce::MessageManager::callAsync([window = juce::Component::SafePointer<StudioWindow>(this)] {
        if (window != nullptr)
            window->placeOnScreen();
    });
}

void StudioWindow::nativeScaleFactorChanged(double)
{
    // Squeezed down to the least size the window takes.
    placeAgainIfSqueezed(kLeastWidth + 1, kLeastHeight + 1);
}

void StudioWindow::resized()
{
    juce::DocumentWindow::resized();
    // Below the least size, which no person's resizing gives it.
    if (isShowing())
        placeAgainIfSqueezed(kLeastWidth, kLeastHeight);
}

StudioWindow::~StudioWindow()
{
    if (juce::ComponentPeer* peer = getPeer())
        peer->removeScaleFactorListener(this);
    setMenuBar(nullptr);
    // The menu model and the window stop listening to the command manager and its keys while they
    // are still there: the manager is a member, gone before the bases' destructors run.
    setApplicationCommandManagerToWatch(nullptr);
    removeKeyListener(&commandKeys);
    clearContentComponent();
    doc.setPickerDialog({});
}

void StudioWindow::updateTitle()
{
    setName("Vorlane Studio - " + documentName(doc) + (doc.unsaved() ? " *" : ""));
    commands_.commandStatusChanged();
}

void StudioWindow::edited()
{
    updateTitle();
}

void StudioWindow::documentReplaced()
{
    content_->stopPlayback();
    content_->documentChanged(true);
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
    showInFrontOf(juce::Component::getCurrentlyModalComponent(), *this);
}

void StudioWindow::ask(const juce::String& title, const juce::String& message, const juce::StringArray& buttons,
                       std::function<void(int)> answered)
{
    juce::MessageBoxOptions options = juce::MessageBoxOptions()
                                          .withIconType(juce::MessageBoxIconType::QuestionIcon)
                                          .withTitle(title)
                                          .withMessage(message)
                                          .withAssociatedComponent(this);
    for (const juce::String& button : buttons)
        options = options.withButton(button);
    // JUCE numbers the buttons 1, 2, ... with the last one 0.
    juce::AlertWindow::showAsync(options, [count = buttons.size(), answered = std::move(answered)](int result) {
        answered(result == 0 ? count : result);
    });
    showInFrontOf(juce::Component::getCurrentlyModalComponent(), *this);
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
    ask("Unsaved changes", "Save the changes to \"" + documentName(doc) + "\" first?", {"Save", "Don't Save", "Cancel"},
        [this, then](int choice) {
            if (choice == 1)
                save(then);
            else if (choice == 2)
                then();
        });
}

void StudioWindow::closeButtonPressed()
{
    auto* modal = juce::ModalComponentManager::getInstance();
    if (modal->getNumModalComponents() > 0) {
        // A dialog is open (the colour picker, a file dialog, a question, an export): it is
        // answered "cancel" first, and the window closes once the dialog has gone.
        modal->cancelAllModalComponents();
        juce::MessageManager::callAsync([window = juce::Component::SafePointer<StudioWindow>(this)] {
            if (window != nullptr)
                window->closeButtonPressed();
        });
        return;
    }
    whenChangesAreSafe([this] {
        content_->stopPlayback();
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
    if (!opened) // the document shown stays as it was
        return;
    documentReplaced();
    if (!doc.openingNote().empty())
        alert("The layer image is missing", juce::String::fromUTF8(doc.openingNote().c_str()));
}

void StudioWindow::openDocument()
{
    whenChangesAreSafe([this] {
        chooseFile(chooser, *this, "Open a project", startFolder(), kProjectPattern,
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
    doc.setView(content_->currentView());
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
    chooseFile(chooser, *this, "Save the project as", suggested, kProjectPattern,
               juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                   juce::FileBrowserComponent::warnAboutOverwriting,
               [this, then](const juce::File& file) {
                   doc.setView(content_->currentView());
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
    chooseFile(chooser, *this, "Open a layer image", startFolder(), "*.png",
               juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
               [this](const juce::File& file) {
                   const bool opened = succeeds("Could not open " + file.getFileName(), [this, &file] {
                       const std::string path = file.getFullPathName().toStdString();
                       doc.setLayer(sim::readLayerPng(path), path);
                   });
                   if (opened) {
                       content_->compositionChanged();
                       updateTitle();
                   }
               });
}

void StudioWindow::exportAs(ExportWindow::Kind kind)
{
    content_->stopPlayback();
    const auto started = [this, kind](const juce::File& target) {
        whenTheExportMayReplace(kind, target, [this, kind](const juce::File& chosen) { startExport(kind, chosen); });
    };
    if (kind == ExportWindow::Kind::Frames) // into a folder there is, or one to make: the dialog takes a new name too
        chooseFile(chooser, *this, "Export the frames into a folder", startFolder().getChildFile("frames"), {},
                   juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectDirectories, started);
    else
        chooseFile(chooser, *this, "Export a video (MP4, and a GIF beside it)",
                   startFolder().getChildFile("vorlane.mp4"), "*.mp4",
                   juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                       juce::FileBrowserComponent::warnAboutOverwriting,
                   started);
}

void StudioWindow::startExport(ExportWindow::Kind kind, const juce::File& target)
{
    succeeds("Could not export", [this, kind, &target] {
        exporting = std::make_unique<ExportWindow>(doc, kind, target, [this](bool ok, const juce::String& message) {
            juce::MessageManager::callAsync([this] { exporting.reset(); });
            alert(ok ? "Export finished" : "Export stopped", message,
                  ok ? juce::MessageBoxIconType::InfoIcon : juce::MessageBoxIconType::WarningIcon);
        });
        showInFrontOf(juce::Component::getCurrentlyModalComponent(), *this);
    });
}

void StudioWindow::whenTheExportMayReplace(ExportWindow::Kind kind, const juce::File& target,
                                           std::function<void(const juce::File&)> then)
{
    // The video's dialog asked about the MP4; the GIF made beside it, and frames already in the
    // chosen folder, are asked about here.
    juce::String question;
    if (kind == ExportWindow::Kind::Video && target.withFileExtension("gif").exists())
        question = "\"" + target.withFileExtension("gif").getFileName() +
                   "\" already exists beside the video. Replace it too?";
    const int frames =
        kind == ExportWindow::Kind::Frames
            ? framesReplacedIn(target.getFullPathName().toStdString(),
                               exportedRange(doc.composition(), doc.framesToPlay(), ExportWindow::kFramesNumbering))
            : 0;
    if (frames > 0)
        question = "\"" + target.getFileName() + "\" already holds " + juce::String(frames) +
                   " frames under the names the export writes. Replace them with the new ones?";
    if (question.isEmpty()) {
        then(target);
        return;
    }
    ask(kind == ExportWindow::Kind::Video ? "Replace the GIF?" : "Replace the frames?", question, {"Replace", "Cancel"},
        [target, then](int choice) {
            if (choice == 1)
                then(target);
        });
}

void StudioWindow::stepThroughHistory(bool back)
{
    bool moved = true; // a step that failed half-way may have changed the document too
    succeeds(back ? "Could not undo" : "Could not redo",
             [this, back, &moved] { moved = back ? doc.undo() : doc.redo(); });
    if (!moved)
        return;
    content_->documentChanged(false);
    updateTitle();
}

void StudioWindow::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    commands.addArray(allStudioCommands());
}

void StudioWindow::getCommandInfo(juce::CommandID command, juce::ApplicationCommandInfo& info)
{
    describeStudioCommand(command, info);
    const double zoom = content_ != nullptr ? content_->viewer().zoom() : 0.0;
    switch (command) {
    case kZoomToFit:
    case kZoom50:
    case kZoom100:
    case kZoom200:
        info.setTicked(zoom == zoomOf(command));
        break;
    case kResolutionFull:
    case kResolutionHalf:
    case kResolutionThird:
    case kResolutionQuarter:
    case kResolutionAuto:
        info.setTicked(content_ != nullptr && content_->resolution() == resolutionOf(command));
        break;
    case kUndo:
        info.setActive(doc.canUndo());
        break;
    case kRedo:
        info.setActive(doc.canRedo());
        break;
    case kPlayPause:
        if (content_ != nullptr && content_->playing())
            info.shortName = "Pause";
        break;
    case kLoopPlayback:
        info.setTicked(content_ != nullptr && content_->looping());
        break;
    case kTimeAsFrames:
        info.setTicked(content_ != nullptr && content_->timeAsFrames());
        break;
    case kClearWorkArea:
        info.setActive(doc.workArea().has_value());
        break;
    default:
        break;
    }
}

bool StudioWindow::perform(const InvocationInfo& invocation)
{
    switch (invocation.commandID) {
    case kNewProject:
        newDocument();
        break;
    case kOpenProject:
        openDocument();
        break;
    case kSaveProject:
        save();
        break;
    case kSaveProjectAs:
        saveAs();
        break;
    case kOpenLayerImage:
        openLayerImage();
        break;
    case kExportFrames:
        exportAs(ExportWindow::Kind::Frames);
        break;
    case kExportVideo:
        exportAs(ExportWindow::Kind::Video);
        break;
    case kCopyFfmpegArguments:
        copyFilterArguments(&frei0r::FilterArguments::ffmpeg);
        break;
    case kCopyMeltArguments:
        copyFilterArguments(&frei0r::FilterArguments::melt);
        break;
    case kCopyGstreamerArguments:
        copyFilterArguments(&frei0r::FilterArguments::gstreamer);
        break;
    case kQuit:
        closeButtonPressed();
        break;
    case kUndo:
    case kRedo:
        stepThroughHistory(invocation.commandID == kUndo);
        break;
    case kZoomToFit:
    case kZoom50:
    case kZoom100:
    case kZoom200:
        content_->viewer().setZoom(zoomOf(invocation.commandID));
        commands_.commandStatusChanged();
        break;
    case kCompositionSettings:
        showCompositionDialog(*this, doc.composition(), !doc.layerPath().empty(), [this](const Composition& c) {
            doc.setComposition(c);
            content_->compositionChanged();
            updateTitle();
        });
        break;
    default:
        return content_->perform(invocation.commandID);
    }
    return true;
}

void StudioWindow::copyFilterArguments(std::string frei0r::FilterArguments::*program)
{
    const frei0r::FilterArguments arguments = frei0r::filterArguments(doc.instance().streams());
    juce::SystemClipboard::copyTextToClipboard(juce::String::fromUTF8((arguments.*program).c_str()));
    if (!arguments.warnings.empty()) {
        juce::StringArray lines;
        for (const std::string& warning : arguments.warnings)
            lines.add(juce::String::fromUTF8(warning.c_str()));
        alert("Copied, with a change", lines.joinIntoString("\n"), juce::MessageBoxIconType::InfoIcon);
    }
}

juce::StringArray StudioWindow::getMenuBarNames()
{
    juce::StringArray names;
    for (const char* name : kMenuNames)
        names.add(name);
    return names;
}

juce::PopupMenu StudioWindow::getMenuForIndex(int index, const juce::String&)
{
    juce::PopupMenu menu;
    for (const juce::CommandID command : allStudioCommands()) {
        const juce::ApplicationCommandInfo* info = commands_.getCommandForID(command);
        if (info == nullptr || info->categoryName != kMenuNames[index])
            continue;
        menu.addCommandItem(&commands_, command);
        if (command == kOpenProject) {
            juce::PopupMenu recentMenu;
            recent.createPopupMenuItems(recentMenu, kRecentMenuFirst, false, true);
            menu.addSubMenu("Open Recent", recentMenu, recent.getNumFiles() > 0);
        }
        if (endsMenuGroup(command))
            menu.addSeparator();
    }
    return menu;
}

void StudioWindow::menuItemSelected(int itemId, int)
{
    // Commands run through the command manager; the menu's own items are the recent projects.
    if (itemId >= kRecentMenuFirst)
        openRecent(itemId - kRecentMenuFirst);
}

} // namespace vorlane::studio
