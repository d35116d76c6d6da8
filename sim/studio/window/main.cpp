// vorlane-studio: the simulated host in a window. Opens a project (or applies the effect to the
// built-in layer), shows the effect-controls panel and the layer playing, and edits, saves and
// exports as a user would in the host.
#include "document.h"
#include "png_file.h"
#include "project_file.h"
#include "studio_window.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

namespace {

// The module built beside the program: ../lib/Vorlane.so from the executable's folder.
std::string moduleBesideProgram()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "Vorlane.so" : (program.parent_path() / "../lib/Vorlane.so").lexically_normal().string();
}

// Runs JUCE's message loop until the window is closed.
int runStudio(vorlane::studio::Document& document)
{
    vorlane::studio::StudioWindow window(document);
    window.onClosed = [] { juce::MessageManager::getInstance()->stopDispatchLoop(); };
    juce::MessageManager::getInstance()->runDispatchLoop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Vorlane Studio: the effect in a window. Edit the gradient and the parameters with the mouse,\n"
                 "watch the layer's colour drift as it plays, and open, save and export projects."};
    std::string project, layerPath, modulePath = moduleBesideProgram();
    app.add_option("project", project, "A project file to open (else the effect is applied to the built-in layer)")
        ->check(CLI::ExistingFile);
    app.add_option("--layer", layerPath, "A PNG image to apply the effect to instead of the built-in layer")
        ->check(CLI::ExistingFile);
    app.add_option("--module", modulePath, "The effect module to load")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    juce::ScopedJuceInitialiser_GUI gui;
    try {
        vorlane::sim::Layer layer;
        if (!layerPath.empty())
            layer = vorlane::sim::readLayerPng(layerPath);
        vorlane::studio::Document document(modulePath, std::move(layer));
        if (!project.empty())
            document.open(project);
        return runStudio(document);
    } catch (const vorlane::sim::ProjectError& error) {
        std::cerr << "vorlane-studio: " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "vorlane-studio: " << error.what() << "\n";
        return 1;
    }
}
