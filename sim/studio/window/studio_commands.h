// Everything a person can ask of the studio from its menus, keys and buttons, each declared once:
// its name, what it does and its keys. Menus, shortcuts, tooltips and the keys help all read them
// from here through JUCE's command manager.
#pragma once

#include "viewer_resolution.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace vorlane::studio {

enum StudioCommand : juce::CommandID {
    kNewProject = 1,
    kOpenProject,
    kSaveProject,
    kSaveProjectAs,
    kOpenLayerImage,
    kExportFrames,
    kExportVideo,
    kCopyFfmpegArguments,
    kCopyMeltArguments,
    kCopyGstreamerArguments,
    kQuit,
    kUndo,
    kRedo,
    kZoomToFit,
    kZoom50,
    kZoom100,
    kZoom200,
    kZoomIn,
    kZoomOut,
    kResolutionFull,
    kResolutionHalf,
    kResolutionThird,
    kResolutionQuarter,
    kResolutionAuto,
    kCompositionSettings,
    kPlayPause,
    kPlayBackwards,
    kStop,
    kPlayForwards,
    kLoopPlayback,
    kGoToStart,
    kGoToEnd,
    kPreviousFrame,
    kNextFrame,
    kTenFramesBack,
    kTenFramesOn,
    kSetWorkAreaStart,
    kSetWorkAreaEnd,
    kClearWorkArea,
    kTimeAsFrames,
};

// The viewer's resolution a View command chooses; nothing for any other command.
std::optional<ViewerResolution> resolutionOf(juce::CommandID command);

// Every command, in the order the menus list them.
juce::Array<juce::CommandID> allStudioCommands();

// The command's name, description, menu category and default keys; its state (enabled, ticked, a
// name that changes with it) is the target's to add.
void describeStudioCommand(juce::CommandID command, juce::ApplicationCommandInfo& info);

// Whether a separator follows the command in its menu.
bool endsMenuGroup(juce::CommandID command);

// Lines of "keys  description" for the commands a person most often reaches by key, read from the
// manager so that they show the keys in force.
juce::String keysHelpText(juce::ApplicationCommandManager& commands);

// Every command that has default keys, a line each ("Ctrl+O  Open a saved project") under its
// menu's name, indented for the program's --help.
juce::String keysReference();

// What the mouse does in the panel, in lines short enough for the window's help column.
extern const char* const kMouseHelp;

} // namespace vorlane::studio
