// vorlane-studio: the simulated host in a window. Opens a project (or applies the effect to the
// built-in layer), shows the effect-controls panel and the layer playing, and edits, saves and
// exports as a user would in the host.
#include "studio_application.h"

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

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Vorlane Studio: the effect in a window. Edit the gradient and the parameters with the mouse,\n"
                 "watch the layer's colour drift as it plays, and open, save and export projects."};
    vorlane::studio::StudioOptions options;
    options.modulePath = moduleBesideProgram();
    app.add_option("project", options.project,
                   "A project file to open (else the effect is applied to the built-in layer)")
        ->check(CLI::ExistingFile);
    app.add_option("--layer", options.layerPath, "A PNG image to apply the effect to instead of the built-in layer")
        ->check(CLI::ExistingFile);
    app.add_option("--module", options.modulePath, "The effect module to load")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // Usage errors end with status 2, as the command-line host's do.
        std::cerr << "vorlane-studio: " << error.what() << "\nRun 'vorlane-studio --help' for the options.\n";
        return 2;
    }
    return vorlane::studio::StudioApplication::run(std::move(options), argc, argv);
}
