// The studio as a JUCE application: JUCE runs its message loop, finds the display's scale (a
// program that is not a JUCE application is always shown at scale 1 on Linux) and hands it the
// system's requests to quit, which go through the window so that unsaved changes are asked about.
#pragma once

#include "document.h"
#include "studio_window.h"

#include <memory>
#include <string>

namespace vorlane::studio {

// What the command line asked for.
struct StudioOptions {
    std::string project;   // a project file to open; empty for the effect on the layer
    std::string layerPath; // a PNG image instead of the built-in layer; empty for that one
    std::string modulePath;
};

class StudioApplication : public juce::JUCEApplication {
public:
    explicit StudioApplication(StudioOptions options);

    const juce::String getApplicationName() override { return "Vorlane Studio"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    // Opens the document and shows its window. What cannot be opened is reported on the standard
    // error and ends the program: status 2 for the user's input (a damaged project, a layer image
    // that cannot be read, a file that is no effect module), 1 for a missing display or a failure
    // of the effect or the host.
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void anotherInstanceStarted(const juce::String&) override {}

    // Runs the studio until its window is closed; the program's exit status.
    static int run(StudioOptions options, int argc, char** argv);

private:
    void failed(const std::exception& error, int status);

    StudioOptions options;
    std::unique_ptr<Document> document;
    std::unique_ptr<StudioWindow> window;
};

} // namespace vorlane::studio
