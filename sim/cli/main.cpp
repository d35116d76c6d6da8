// vorlane-sim: a simulated compositing host that loads the Vorlane effect module and plays the
// host's part, so that the effect can be seen, scripted, tested and validated on this platform.
#include "cli_context.h"

#include <iostream>

using namespace vorlane::sim::cli;

int main(int argc, char** argv)
{
    CliContext context;
    context.modulePath = defaultModulePath();

    CLI::App app{"vorlane-sim: a simulated compositing host for the Vorlane effect.\n"
                 "It loads the effect module, plays the host's part and renders frames and panels to PNG."};
    app.footer("Examples:\n"
               "  vorlane-sim demo\n"
               "  vorlane-sim about\n"
               "  vorlane-sim render --start 0 --duration 2 --out out/frames\n"
               "Run 'vorlane-sim COMMAND --help' for a command's options.");
    app.add_option("--module", context.modulePath, "The effect module to load (default: the one built beside "
                                                   "this program)")
        ->check(CLI::ExistingFile);
    app.require_subcommand(1);
    app.fallthrough();

    addDemoCommand(app, context);
    addAboutCommand(app, context);
    addDescribeCommand(app, context);
    addRenderCommand(app, context);
    addSaveCommand(app, context);
    addRunCommand(app, context);
    addValidateCommand(app, context);
    addPanelCommand(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << "vorlane-sim: " << error.what() << "\n"
                  << "Run 'vorlane-sim --help' for the commands and their options.\n";
        return kUsageOrInputError;
    } catch (const InputError& error) {
        std::cerr << "vorlane-sim: " << error.what() << "\n";
        return kUsageOrInputError;
    } catch (const std::exception& error) {
        std::cerr << "vorlane-sim: " << error.what() << "\n";
        return kEffectOrHostFailed;
    }
    return context.exitCode;
}
