/*
 * Hosts the studio's content view under a menu bar and carries out the window's commands: new,
 * open, save, layer image, export, undo and redo, zoom, composition settings and copying filter
 * arguments. Commands it does not handle itself go on to the content's own perform. Steps that
 * could lose unsaved work wait on whenChangesAreSafe, and file dialogs and questions answer later
 * through callbacks, so most actions end in a lambda. Document calls that throw are caught by
 * succeeds and reported by alert, which also writes to standard error. The recent projects list is
 * kept in the settings file, but only when that file could be read.
 */
#include "studio_window.h"

#include "colour_picker_dialog.h"
#include "composition_dialog.h"
#include "dialog_in_front.h"
#include "file_dialog.h"
#include "media/png_file.h"
#include "studio_commands.h"
#include "waiting_input.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace vorlane::studio {

namespace {

// Cap on the recent projects list, so the Open Recent menu ids run from kRecentMenuFirst to
// kRecentMenuFirst + 7.
constexpr int kMaxRecent = 8;
// Handed to placement as the window's preferred size, with the least size below.
constexpr int kPreferredWidth = 1360;
constexpr int kPreferredHeight = 800;
constexpr int kLeastWidth = 900;
constexpr int kLeastHeight = 560;
// An id of kRecentMenuFirst + i opens recent.getFile(i): with this value, id 103 opens the fourth
// entry.
constexpr int kRecentMenuFirst = 100; // the recent projects' menu ids: not commands, files
// Projects are JSON files; a file manager also hands the studio the ones named .vorlane.
const char* const kProjectPattern = "*.json;*.vorlane";
// What follows for the user when a file could not be opened or saved.
const char* const kOpenAdvice =
    "The project shown stays open. Choose a project saved by Vorlane Studio or vorlane-sim.";
// Like the other advice strings, this is appended by succeeds after the failure's own sentence and
// a blank line.
const char* const kLayerAdvice = "The layer shown stays. Choose a PNG image.";
const char* const kSaveAdvice = "The file on disk is as it was. Save As saves the project elsewhere.";
// Gives the menu bar its order. A command appears in a menu only when its category name equals one
// of these strings exactly.
const char* const kMenuNames[] = {"File", "Edit", "View", "Composition", "Playback"};

// The viewer's zoom a View command chooses: 0 fits the layer to the viewer.
double zoomOf(juce::CommandID command)
{
    // Every other command gives 0.0, so kZoomToFit gets the fit value without a case of its own,
    // and getCommandInfo ticks it while the zoom is 0.
    return command == kZoom50 ? 0.5 : command == kZoom100 ? 1.0 : command == kZoom200 ? 2.0 : 0.0;
}

juce::String documentName(const Document& doc)
{
    // Gives the file name only, with no folder: a project at /work/shot.json shows as "shot.json".
    return doc.path().empty() ? juce::String("Untitled") : juce::File(doc.path()).getFileName();
}

// A reason as a sentence of its own: a capital first, a full stop last.
juce::String sentence(const juce::String& reason)
{
    // For example, "file not found" becomes "File not found." and "bad header!" keeps its own
    // mark.
    const juce::String capital = reason.substring(0, 1).toUpperCase() + reason.substring(1);
    return juce::String(".!?").containsChar(capital.getLastCharacter()) ? capital : capital + ".";
}

// A folder as a person reads it: under the home folder from "~".
juce::String shownFolder(const juce::File& folder)
{
    const juce::File home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    if (folder == home)
        return "~";
    // A folder home/projects/a under the home folder reads "~/projects/a"; a folder outside it
    // keeps its full path.
    return folder.isAChildOf(home) ? "~/" + folder.getRelativePathFrom(home) : folder.getFullPathName();
}

} // namespace

// Command registration, the key listener and the document's hooks are set up before the content
// exists. That is why getCommandInfo and the budget-ending callback check content_ for null.
StudioWindow::StudioWindow(Document& document)
    : juce::DocumentWindow("Vorlane Studio", juce::Colour(0xff2a2a2a), juce::DocumentWindow::allButtons),
      doc(document),
      settings(openStudioSettings()),
      commandKeys(commands_),
      placement(*this, {kPreferredWidth, kPreferredHeight}, {kLeastWidth, kLeastHeight})
{
    // The look is a member, so the destructor detaches it before the member is destroyed.
    setLookAndFeel(&look);
    // JUCE's registerAllCommandsForTarget calls getCommandInfo for each command, and here that
    // happens while content_ is still null.
    commands_.registerAllCommandsForTarget(this);
    commands_.setFirstCommandTarget(this);
    addKeyListener(&commandKeys);

    recent.setMaxNumberOfItems(kMaxRecent);
    // With no settings file, the list starts empty and remember only updates it in memory.
    if (settings.file)
        recent.restoreFromString(settings.file->getValue("recent"));
    if (!doc.path().empty())
        remember(juce::File(doc.path())); // the project it was started with
    // The document asks the user for a colour through this hook. The dialog gets the window and
    // its key listener, so the commands' keys go on working while the dialog is shown.
    doc.setPickerDialog([this](const std::string& title, const PF_PixelFloat& start) {
        return askForColour(title, start, this, &commandKeys);
    });
    // Whatever one message of the window's (a key, a click, a tick of playback, the first frame
    // shown) evaluates spends one budget, which ends once the message has been handled; then what
    // the expressions said shows, and the keys and clicks that came meanwhile are handled, however
    // long the message took.
    doc.setBudgetEnding([window = juce::Component::SafePointer<StudioWindow>(this)](std::function<void()> end) {
        // Posted to the message queue, so the budget ends only after the message that spent it has
        // been handled.
        juce::MessageManager::callAsync([window, end = std::move(end)] {
            end();
            // The SafePointer is null if the window has been deleted before this runs. The
            // content_ check covers a budget that ends before the content view has been made.
            if (window != nullptr && window->content_ != nullptr)
                window->content_->showExpressionNotes();
            handleWaitingInput();
        });
    });
    content_ = std::make_unique<StudioView>(doc, commands_);
    content_->onEdited = [this] { edited(); };
    content_->onError = [this](const juce::String& message) { alert("The effect failed", message); };

    setUsingNativeTitleBar(true);
    setApplicationCommandManagerToWatch(&commands_);
    setMenuBar(this, 24);
    // Not owned by the window: content_ holds the view, and the destructor takes it out of the
    // window before that member goes.
    setContentNonOwned(content_.get(), false);
    setResizable(true, false);
    placement.place();
    updateTitle();
    setVisible(true);
    // Keys go to the content view first, and the window's key listener covers the commands.
    content_->grabKeyboardFocus();
    // Anything in the settings that was passed over is reported once the window is visible, as
    // information rather than as an error.
    if (settings.ignored.isNotEmpty())
        alert("The settings were not read", settings.ignored, juce::MessageBoxIconType::InfoIcon);
}

StudioWindow::~StudioWindow()
{
    setMenuBar(nullptr);
    // The menu model and the window stop listening to the command manager and its keys while they
    // are still there: the manager is a member, gone before the bases' destructors run.
    setApplicationCommandManagerToWatch(nullptr);
    removeKeyListener(&commandKeys);
    // Removes the window's pointer to content_ before the unique_ptr deletes the view.
    clearContentComponent();
    setLookAndFeel(nullptr);
    // The picker lambda captures this raw, so both hooks are cleared before the document can call
    // them on a window that is gone.
    doc.setPickerDialog({});
    doc.setBudgetEnding({});
}

void StudioWindow::updateTitle()
{
    // For example "Vorlane Studio - shot.json *" while there are unsaved changes.
    setName("Vorlane Studio - " + documentName(doc) + (doc.unsaved() ? " *" : ""));
    // Makes the menus ask getCommandInfo again, so Undo's name, Save's state and the ticks follow
    // the document.
    commands_.commandStatusChanged();
}

void StudioWindow::edited()
{
    updateTitle();
}

void StudioWindow::documentReplaced()
{
    // Playback stops before the views are rebuilt for the new document instance.
    content_->stopPlayback();
    content_->documentChanged(true);
    updateTitle();
}

// Runs action and returns true when it returns normally. A std::exception becomes an alert and
// false; anything else thrown is not caught here.
bool StudioWindow::succeeds(const juce::String& failureTitle, const juce::String& advice,
                            const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        // An error "disk full" while saving shows as "Disk full." followed by a blank line and
        // kSaveAdvice.
        alert(failureTitle, sentence(juce::String::fromUTF8(error.what())) + "\n\n" + advice);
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
    // The modal component current right after showAsync, together with this window, is handed to
    // showInFrontOf.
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
        // With {"Save", "Don't Save", "Cancel"}, JUCE gives 1, 2 and 0, and this maps them to 1, 2
        // and 3. A dismissal also gives 0, so it counts as the last button.
        answered(result == 0 ? count : result);
    });
    showInFrontOf(juce::Component::getCurrentlyModalComponent(), *this);
}

juce::File StudioWindow::startFolder() const
{
    // Dialogs start beside the open project, or in the working directory when it has never been
    // saved.
    return doc.path().empty() ? juce::File::getCurrentWorkingDirectory() : juce::File(doc.path()).getParentDirectory();
}

void StudioWindow::remember(const juce::File& file)
{
    recent.addFile(file);
    if (!settings.file)
        return; // the file there was not read, and is not written over
    settings.file->setValue("recent", recent.toString());
    settings.file->saveIfNeeded();
}

void StudioWindow::whenChangesAreSafe(std::function<void()> then)
{
    // Nothing unsaved: then runs at once, inside this call. Otherwise it runs only after the
    // answer: on Save once the save succeeds, on Don't Save straight away, and never on Cancel.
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
        // Closing is tried again from the message queue once the cancelled dialogs have been dealt
        // with. The SafePointer skips the retry if the window has gone by then.
        juce::MessageManager::callAsync([window = juce::Component::SafePointer<StudioWindow>(this)] {
            if (window != nullptr)
                window->closeButtonPressed();
        });
        return;
    }
    // The window does not delete itself. Closing is whatever onClosed does, after playback has
    // stopped.
    whenChangesAreSafe([this] {
        content_->stopPlayback();
        if (onClosed)
            onClosed();
    });
}

void StudioWindow::newDocument()
{
    whenChangesAreSafe([this] {
        succeeds("Could not start a new project", "The project shown stays open.", [this] { doc.startNew(); });
        documentReplaced();
    });
}

void StudioWindow::openFile(const juce::File& file)
{
    const bool opened = succeeds("Could not open " + file.getFileName(), kOpenAdvice, [this, &file] {
        doc.open(file.getFullPathName().toStdString());
        // Inside the action, so a project is remembered only when open did not throw.
        remember(file);
    });
    if (!opened) // the document shown stays as it was
        return;
    documentReplaced();
    // A project can open with a note from the document. It is shown once the views have already
    // switched to the new project.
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
    // The file is looked up before the question, and the lambda keeps its own copy.
    const juce::File file = recent.getFile(which);
    whenChangesAreSafe([this, file] { openFile(file); });
}

void StudioWindow::save(std::function<void()> then)
{
    if (doc.path().empty()) {
        // An untitled project has nowhere to save, so the continuation passes to Save As.
        saveAs(std::move(then));
        return;
    }
    // The time, work area and zoom are stored into the document first, so they are written with
    // the project.
    doc.setView(content_->currentView());
    if (!succeeds("Could not save " + documentName(doc), kSaveAdvice, [this] { doc.save(); }))
        return;
    updateTitle();
    if (then)
        then();
}

void StudioWindow::saveAs(std::function<void()> then)
{
    // An untitled project is offered as Untitled.json in the start folder; otherwise its current
    // file is offered.
    const juce::File suggested =
        doc.path().empty() ? startFolder().getChildFile("Untitled.json") : juce::File(doc.path());
    chooseFile(chooser, *this, "Save the project as", suggested, kProjectPattern,
               juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                   juce::FileBrowserComponent::warnAboutOverwriting,
               [this, then](const juce::File& file) {
                   doc.setView(content_->currentView());
                   const bool saved = succeeds("Could not save " + file.getFileName(), kSaveAdvice, [this, &file] {
                       doc.saveAs(file.getFullPathName().toStdString());
                       remember(file);
                   });
                   // then runs only after a successful write, so a close or open waiting on Save
                   // does not go ahead past a failed write.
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
                   const bool opened = succeeds("Could not open " + file.getFileName(), kLayerAdvice, [this, &file] {
                       const std::string path = file.getFullPathName().toStdString();
                       // If readLayerPng throws, setLayer is not reached and the layer shown
                       // stays.
                       doc.setLayer(sim::readLayerPng(path), path);
                   });
                   if (opened) {
                       // The new layer changes the composition, so playback, the viewer and the
                       // timeline are told.
                       content_->compositionChanged();
                       updateTitle();
                   }
               });
}

void StudioWindow::exportAs(ExportWindow::Kind kind)
{
    content_->stopPlayback();
    // Both dialogs hand the chosen place to the replacement check, and only then to startExport.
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
    // Anything thrown while making the ExportWindow is reported here, and exporting is then left
    // unset.
    succeeds("Could not export", "Nothing was written. Choose another place to export to.", [this, kind, &target] {
        exporting = std::make_unique<ExportWindow>(doc, kind, target, [this](bool ok, const juce::String& message) {
            // The reset is posted instead of done here, so the export window is not destroyed
            // while its own callback is still running.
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
    // A target clip.mp4 leads to a check for clip.gif beside it.
    if (kind == ExportWindow::Kind::Video && target.withFileExtension("gif").exists())
        question = "\"" + target.withFileExtension("gif").getFileName() +
                   "\" already exists beside the video. Replace it too?";
    // Counts the files in the chosen folder that the export would write over, going by the
    // composition, the frames to play and the export's numbering. Video exports count 0.
    const int frames =
        kind == ExportWindow::Kind::Frames
            ? framesReplacedIn(target.getFullPathName().toStdString(),
                               exportedRange(doc.composition(), doc.framesToPlay(), ExportWindow::kFramesNumbering))
            : 0;
    // The two questions belong to different kinds, so at most one of them is ever set.
    if (frames > 0)
        question = "\"" + target.getFileName() + "\" already holds " + juce::String(frames) +
                   " frames under the names the export writes. Replace them with the new ones?";
    if (question.isEmpty()) {
        then(target);
        return;
    }
    // Only Replace (1) goes on; Cancel or a dismissal gives 2 and nothing happens.
    ask(kind == ExportWindow::Kind::Video ? "Replace the GIF?" : "Replace the frames?", question, {"Replace", "Cancel"},
        [target, then](int choice) {
            if (choice == 1)
                then(target);
        });
}

void StudioWindow::stepThroughHistory(bool back)
{
    bool moved = true; // a step that failed half-way may have changed the document too
    const std::string name = back ? doc.undoName() : doc.redoName();
    // If undo or redo throws, moved keeps its true and the views are still refreshed to show what
    // the document became.
    succeeds((back ? "Could not undo " : "Could not redo ") + juce::String::fromUTF8(name.c_str()),
             "The project may be only partly as it was: look it over before you save it.",
             [this, back, &moved] { moved = back ? doc.undo() : doc.redo(); });
    // undo or redo returned false, so there was no step to take and the views are left alone.
    if (!moved)
        return;
    // false here: the instance is the same one, unlike documentReplaced, which passes true.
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
    // A resolution command is ticked when it matches the viewer's current resolution.
    if (const std::optional<ViewerResolution> resolution = resolutionOf(command))
        info.setTicked(content_ != nullptr && content_->resolution() == *resolution);
    // While commands are being registered, content_ is still null, so the zoom reads as 0 and the
    // playback ticks read as off.
    const double zoom = content_ != nullptr ? content_->viewer().zoom() : 0.0;
    switch (command) {
    case kZoomToFit:
    case kZoom50:
    case kZoom100:
    case kZoom200:
        // Exact comparison: a zoom of 1.0 ticks only 100%, and a zoom of 0 ticks only Zoom to Fit.
        info.setTicked(zoom == zoomOf(command));
        break;
    case kUndo:
        info.setActive(doc.canUndo());
        if (doc.canUndo())
            info.shortName << " " << juce::String::fromUTF8(doc.undoName().c_str());
        break;
    case kRedo:
        info.setActive(doc.canRedo());
        if (doc.canRedo())
            info.shortName << " " << juce::String::fromUTF8(doc.redoName().c_str());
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

// Returns true for the commands handled here. For any other command it returns what the content
// view's perform says.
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
        // The member pointer chooses which program's argument string from FilterArguments is
        // copied.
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
        // The zoom ticks depend on the viewer's zoom, so the menus are asked to refresh.
        commands_.commandStatusChanged();
        break;
    case kCompositionSettings:
        // The dialog is told whether a layer image is set. Its callback applies the composition
        // and updates the views and the title.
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
    // Built from the current instance's streams each time, so it matches the effect as it is now.
    const frei0r::FilterArguments arguments = frei0r::filterArguments(doc.instance().streams());
    juce::SystemClipboard::copyTextToClipboard(juce::String::fromUTF8((arguments.*program).c_str()));
    // The text has already been copied when the warnings are shown, so they tell the user what the
    // copied arguments changed.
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
    // Walks allStudioCommands in order and keeps those whose category matches this menu. Open
    // Recent is put right after Open Project, and it is disabled while the list is empty.
    for (const juce::CommandID command : allStudioCommands()) {
        const juce::ApplicationCommandInfo* info = commands_.getCommandForID(command);
        // getCommandForID gives null for a command the manager has not registered, and that
        // command is skipped.
        if (info == nullptr || info->categoryName != kMenuNames[index])
            continue;
        menu.addCommandItem(&commands_, command);
        if (command == kOpenProject)
            menu.addSubMenu("Open Recent", recentMenu(), recent.getNumFiles() > 0);
        if (endsMenuGroup(command))
            menu.addSeparator();
    }
    return menu;
}

juce::PopupMenu StudioWindow::recentMenu() const
{
    // The projects still there, by their place in the list, which the menu's ids carry.
    std::vector<std::pair<int, juce::File>> listed;
    // Missing files are left out but keep their list index, so each menu id still maps back to
    // recent.getFile.
    for (int i = 0; i < recent.getNumFiles(); ++i)
        if (recent.getFile(i).existsAsFile())
            listed.emplace_back(i, recent.getFile(i));
    juce::PopupMenu menu;
    for (const auto& [place, file] : listed) {
        const juce::String name = file.getFileName();
        // Two listed files both named a.json, in ~/x and ~/y, show as "a.json — ~/x" and "a.json —
        // ~/y". A name no other entry shares is shown bare.
        const bool shared = std::count_if(listed.begin(), listed.end(), [&name](const auto& other) {
                                return other.second.getFileName() == name;
                            }) > 1;
        menu.addItem(kRecentMenuFirst + place,
                     shared ? name + juce::String::fromUTF8(" \u2014 ") + shownFolder(file.getParentDirectory())
                            : name);
    }
    return menu;
}

// Any id from kRecentMenuFirst up is taken as an index into the recent list; ids below it are left
// alone here.
void StudioWindow::menuItemSelected(int itemId, int)
{
    // Commands run through the command manager; the menu's own items are the recent projects.
    if (itemId >= kRecentMenuFirst)
        openRecent(itemId - kRecentMenuFirst);
}

} // namespace vorlane::studio
