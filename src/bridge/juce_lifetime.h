// How long JUCE's singletons live in the module.
#pragma once

namespace vorlane {

// JUCE creates singletons on first use (the desktop that replayed mouse events come from, and
// what drawing needs) and nothing deletes them in a plug-in. Called before the module first uses
// JUCE, this has them deleted when the module is unloaded, so that loading and unloading the
// module leaks nothing. Later calls do nothing.
void deleteJuceSingletonsAtUnload();

} // namespace vorlane
