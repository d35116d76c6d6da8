/*
 * Declares each studio command once, in a static table kept in menu order, with its name,
 * description, menu category, default keys and whether a separator follows it. The menu, shortcut
 * and help functions read that one table, so a row added or moved there changes every one of them
 * together. The help for the window instead asks the command manager for the keys assigned at that
 * moment, over a fixed list of commands, so keys remapped at run time show there. The five
 * resolution commands also map to viewer resolutions for the view that performs them.
 */
#include "studio_commands.h"

#include <vector>

namespace vorlane::studio {

namespace {

// JUCE's commandModifier is Ctrl on Linux and Windows and Command on macOS.
const juce::ModifierKeys kCtrl = juce::ModifierKeys::commandModifier;
const juce::ModifierKeys kCtrlShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;
const juce::ModifierKeys kShift = juce::ModifierKeys::shiftModifier;

// One row of the command table. A row with no keys has no default shortcut and is left out of
// keysReference.
struct Declaration {
    StudioCommand command;
    const char* name;
    const char* description;
    const char* category;
    std::vector<juce::KeyPress> keys;
    bool endsGroup = false; // a menu separator follows
};

// The menus' order: File, Edit, View, Composition, Playback.
const std::vector<Declaration>& declarations()
{
    // Built once, on the first call, and kept for the program's life; the lookups below scan its
    // forty rows from the top. Each key is a juce::KeyPress of key code, modifiers and text
    // character, the character 0 throughout. The categories must stay in contiguous runs, or
    // keysReference prints a heading more than once.
    static const std::vector<Declaration> all = {
        {kNewProject, "New", "Apply the effect afresh to the layer, in a new project", "File", {{'n', kCtrl, 0}}},
        {kOpenProject, "Open...", "Open a saved project", "File", {{'o', kCtrl, 0}}, true},
        {kSaveProject, "Save", "Save the project", "File", {{'s', kCtrl, 0}}},
        {kSaveProjectAs, "Save As...", "Save the project as a new file", "File", {{'s', kCtrlShift, 0}}, true},
        {kOpenLayerImage, "Open Layer Image...", "Apply the effect to a PNG image", "File", {}, true},
        {kExportFrames,
         "Export Frames (PNG)...",
         "Render every frame into a folder as PNG files",
         "File",
         {{'e', kCtrlShift, 0}}},
        {kExportVideo,
         "Export Video (MP4, GIF)...",
         "Render the composition into an MP4 video and a GIF",
         "File",
         {{'e', kCtrl, 0}},
         true},
        {kCopyFfmpegArguments,
         "Copy Filter for ffmpeg",
         "Copy the frei0r filter's arguments for ffmpeg (-vf ...) with this project's values",
         "File",
         {}},
        {kCopyMeltArguments,
         "Copy Filter for melt",
         "Copy the frei0r filter's arguments for melt (-filter ...) with this project's values",
         "File",
         {}},
        {kCopyGstreamerArguments,
         "Copy Filter for gst-launch-1.0",
         "Copy the frei0r filter's element for gst-launch-1.0 with this project's values",
         "File",
         {},
         true},
        {kQuit, "Quit", "Quit Vorlane Studio", "File", {{'q', kCtrl, 0}}},
        {kUndo, "Undo", "Undo the last change", "Edit", {{'z', kCtrl, 0}}},
        {kRedo, "Redo", "Redo the change undone last", "Edit", {{'z', kCtrlShift, 0}, {'y', kCtrl, 0}}},
        {kZoomToFit,
         "Zoom to Fit",
         "Fit the layer to the viewer",
         "View",
         {{'/', juce::ModifierKeys::shiftModifier, 0}}},
        {kZoom50, "50 %", "Show the layer at half its size", "View", {}},
        {kZoom100, "100 %", "Show the layer at its own size", "View", {{'/', {}, 0}}},
        {kZoom200, "200 %", "Show the layer at twice its size", "View", {}, true},
        {kZoomIn,
         "Zoom In",
         "Show the layer larger, about the pointer",
         "View",
         {{'=', {}, 0}, {juce::KeyPress::numberPadAdd, {}, 0}}},
        {kZoomOut,
         "Zoom Out",
         "Show the layer smaller, about the pointer",
         "View",
         {{'-', {}, 0}, {juce::KeyPress::numberPadSubtract, {}, 0}},
         true},
        {kResolutionFull, "Full Resolution", "Render every pixel of the layer", "View", {{'j', kCtrl, 0}}},
        {kResolutionHalf, "Half Resolution", "Render every second pixel of the layer", "View", {{'j', kCtrlShift, 0}}},
        {kResolutionThird, "Third Resolution", "Render every third pixel of the layer", "View", {}},
        {kResolutionQuarter, "Quarter Resolution", "Render every fourth pixel of the layer", "View", {}},
        {kResolutionAuto, "Auto Resolution", "Render as many pixels as the viewer shows at its zoom", "View", {}, true},
        {kCompositionSettings,
         "Composition Settings...",
         "Set the composition's size, frame rate, duration and background",
         "Composition",
         {{'k', kCtrl, 0}}},
        {kPlayPause, "Play", "Play or pause", "Playback", {{juce::KeyPress::spaceKey, {}, 0}}, true},
        {kPlayBackwards, "Play Backwards", "Play backwards; again: faster, up to 8x", "Playback", {{'j', {}, 0}}},
        {kStop, "Stop", "Stop playing", "Playback", {{'k', {}, 0}}},
        {kPlayForwards, "Play Forwards", "Play forwards; again: faster, up to 8x", "Playback", {{'l', {}, 0}}, true},
        // Named so that nobody takes it for the effect's own "Loop" parameter.
        {kLoopPlayback,
         "Loop Playback",
         "Loop playback: play the work area over and over",
         "Playback",
         {{'l', kCtrl, 0}},
         true},
        {kGoToStart, "Go to Start", "To the first frame", "Playback", {{juce::KeyPress::homeKey, {}, 0}}},
        {kGoToEnd, "Go to End", "To the last frame", "Playback", {{juce::KeyPress::endKey, {}, 0}}},
        {kPreviousFrame,
         "Previous Frame",
         "A frame back",
         "Playback",
         {{juce::KeyPress::leftKey, {}, 0}, {juce::KeyPress::pageUpKey, {}, 0}, {',', {}, 0}}},
        {kNextFrame,
         "Next Frame",
         "A frame on",
         "Playback",
         {{juce::KeyPress::rightKey, {}, 0}, {juce::KeyPress::pageDownKey, {}, 0}, {'.', {}, 0}}},
        {kTenFramesBack, "10 Frames Back", "10 frames back", "Playback", {{juce::KeyPress::leftKey, kShift, 0}}},
        {kTenFramesOn, "10 Frames On", "10 frames on", "Playback", {{juce::KeyPress::rightKey, kShift, 0}}, true},
        {kSetWorkAreaStart,
         "Set Work Area Start",
         "Start the work area at the current frame",
         "Playback",
         {{'i', {}, 0}}},
        {kSetWorkAreaEnd, "Set Work Area End", "End the work area at the current frame", "Playback", {{'o', {}, 0}}},
        // Not Alt+X: the studio's windows take no Alt chords (command_keys.h).
        {kClearWorkArea,
         "Clear Work Area",
         "Clear the work area: play and export the whole composition",
         "Playback",
         {{'x', kCtrlShift, 0}},
         true},
        {kTimeAsFrames,
         "Time as Frame Number",
         "Show the current time as a frame number, not as timecode",
         "Playback",
         {}},
    };
    return all;
}

// The commands the keys help lists, in its order.
const StudioCommand kHelpedCommands[] = {
    kPlayPause,     kPlayBackwards, kStop,      kPlayForwards, kPreviousFrame,    kNextFrame,
    kTenFramesBack, kTenFramesOn,   kGoToStart, kGoToEnd,      kSetWorkAreaStart, kSetWorkAreaEnd,
    kClearWorkArea, kLoopPlayback,  kUndo,      kRedo,         kSaveProject};

// A key as the keys help names it: as JUCE does, but a key of punctuation quoted (',').
juce::String keyName(const juce::KeyPress& key)
{
    // Example: the comma key's one-character description "," becomes "','"; a single letter or
    // digit, or any description longer than one character, is returned unchanged.
    const juce::String name = key.getTextDescription();
    return name.length() == 1 && !juce::CharacterFunctions::isLetterOrDigit(name[0]) ? "'" + name + "'" : name;
}

} // namespace

std::optional<ViewerResolution> resolutionOf(juce::CommandID command)
{
    // Only the five resolution commands map to a resolution. StudioView::perform tries this before
    // its own switch, so these commands never reach that switch.
    switch (command) {
    case kResolutionFull:
        return ViewerResolution::Full;
    case kResolutionHalf:
        return ViewerResolution::Half;
    case kResolutionThird:
        return ViewerResolution::Third;
    case kResolutionQuarter:
        return ViewerResolution::Quarter;
    case kResolutionAuto:
        return ViewerResolution::Auto;
    default:
        return std::nullopt;
    }
}

juce::Array<juce::CommandID> allStudioCommands()
{
    // The IDs come out in table order, which is the order the menus list them.
    juce::Array<juce::CommandID> commands;
    for (const Declaration& declaration : declarations())
        commands.add(declaration.command);
    return commands;
}

void describeStudioCommand(juce::CommandID command, juce::ApplicationCommandInfo& info)
{
    // A linear search by ID; an ID not in the table leaves info as it was passed in.
    for (const Declaration& declaration : declarations()) {
        if (declaration.command != command)
            continue;
        // The flags are left at 0: whether the command is enabled or ticked is for the command
        // target to set.
        info.setInfo(declaration.name, declaration.description, declaration.category, 0);
        // Every default key is added, so a row with several keys, such as Redo with Ctrl+Shift+Z
        // and Ctrl+Y, gets all of them as defaults.
        for (const juce::KeyPress& key : declaration.keys)
            info.defaultKeypresses.add(key);
        return;
    }
}

bool endsMenuGroup(juce::CommandID command)
{
    // Stops at the first row with this ID; an ID not in the table has no separator.
    for (const Declaration& declaration : declarations())
        if (declaration.command == command)
            return declaration.endsGroup;
    return false;
}

juce::String keysReference()
{
    juce::StringArray lines;
    // Starts empty, so the first row with keys always prints its category heading; after that, a
    // heading is printed only when the category changes.
    juce::String category;
    for (const Declaration& declaration : declarations()) {
        // Rows without keys are skipped before the category check, so a category none of whose
        // rows has keys gets no heading.
        if (declaration.keys.empty())
            continue;
        if (category != declaration.category) {
            category = declaration.category;
            lines.add("  " + category + ":");
        }
        juce::StringArray keys;
        for (const juce::KeyPress& key : declaration.keys)
            keys.add(keyName(key));
        // The joined keys are padded to 30 characters so the descriptions line up in a column;
        // paddedRight only pads, so a longer key list pushes its description further right rather
        // than being cut.
        lines.add("    " + keys.joinIntoString(", ").paddedRight(' ', 30) + " " + declaration.description);
    }
    return lines.joinIntoString("\n");
}

const char* const kMouseHelp = "Drag a number sideways or turn the mouse wheel over it\n"
                               "to change it (Shift: finely), double-click it to type a\n"
                               "number or a sum (Tab: the next field). In the gradient:\n"
                               "click the row under the bar to add a stop, drag a stop\n"
                               "to move it, drag it well above or below the row to remove\n"
                               "it, double-click a stop to pick its colour.\n"
                               "In the viewer: drag with the middle button or with Space\n"
                               "held to pan, turn the wheel to scroll (Shift: sideways),\n"
                               "Ctrl + wheel to zoom about the pointer.";

juce::String keysHelpText(juce::ApplicationCommandManager& commands)
{
    juce::StringArray lines;
    // Follows kHelpedCommands' order, not the table's, and reads the keys the manager holds now
    // rather than the table's defaults.
    for (const StudioCommand command : kHelpedCommands) {
        juce::StringArray keys;
        for (const juce::KeyPress& key : commands.getKeyMappings()->getKeyPressesAssignedToCommand(command))
            keys.add(keyName(key));
        // A command left with no key at all is omitted, not listed with an empty key column.
        if (!keys.isEmpty())
            lines.add(keys.joinIntoString(", ") + "  " + commands.getDescriptionOfCommand(command).toLowerCase());
    }
    return lines.joinIntoString("\n");
}

} // namespace vorlane::studio
