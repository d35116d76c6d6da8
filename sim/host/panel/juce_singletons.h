// How long JUCE's singletons live in the simulated host.
#pragma once

namespace vorlane::sim {

// JUCE creates singletons on first use (the font cache, for one) that nothing deletes in a program
// without a JUCE application. Called before the host's own code first uses JUCE, this has them
// deleted when the program ends, so that leak checkers see a clean exit. Later calls do nothing.
void deleteJuceSingletonsAtExit();

} // namespace vorlane::sim
