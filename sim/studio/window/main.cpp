// vorlane-studio: the simulated host in a window. Opens a project (or applies the effect to the
// built-in layer), shows the effect-controls panel and the layer playing, and edits, saves and
// exports as a user would in the host.
#include "loading/module_location.h"
#include "studio_application.h"
#include "studio_commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// What --help says after the options: the keys, the mouse and the files the studio keeps.
std::string helpFooter()
{
    const juce::String mouse = juce::String(vorlane::studio::kMouseHelp).replace("\n", "\n  ");
    return "Keys:\n" + vorlane::studio::keysReference().toStdString() + "\n\nMouse:\n  " + mouse.toStdString() +
           "\n\nFiles:\n"
           "  ~/.config/vorlane-studio/vorlane-studio.settings  the recent projects\n"
           "  ../lib/vorlane/Vorlane.so or ../lib/Vorlane.so     the effect module, from the program's folder";
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Vorlane Studio: the effect in a window. Edit the gradient and the parameters with the mouse,\n"
                 "watch the layer's colour drift as it plays, and open, save and export projects."};
    app.footer(helpFooter());
    vorlane::studio::StudioOptions options;
    options.modulePath = vorlane::sim::moduleBesideThisProgram();
    app.add_option("project", options.project,
                   "A project file to open (else the effect is applied to the built-in layer)")
        ->check(CLI::ExistingFile);
    app.add_option("--layer", options.layerPath, "A PNG image to apply the effect to instead of the built-in layer")
        ->check(CLI::ExistingFile);
    app.add_option("--module", options.modulePath,
                   "The effect module to load (default: the one installed or built beside this program)");
    app.set_version_flag("--version", std::string("vorlane-studio ") + VORLANE_VERSION, "Print the version and exit");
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
