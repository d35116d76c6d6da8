/*
 * Builds the CLI11 app with a global --module option and each subcommand, then parses the command
 * line, which also runs the chosen command's callback. Each kind of exception maps to an exit
 * code: parse, module file and input errors give kUsageOrInputError, and any other std::exception
 * gives kEffectOrHostFailed. When nothing is thrown, the code that a command left in
 * context.exitCode is returned.
 */
#include "program.h"

#include "cli_context.h"
#include "loading/effect_description.h"
#include "loading/module_location.h"

#include <iostream>

namespace vorlane::sim::cli {

namespace {

// The commands by name, as a list to print.
std::string commandNames(CLI::App& app)
{
    std::string names;
    // A predicate that accepts everything lists every subcommand.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : ", ") + command->get_name();
    return names;
}

// The first word on the command line that is neither an option nor --module's value: the command
// the user meant; empty when there is none.
std::string commandWord(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // This also skips --module's value, so in "--module my.so rendr" the word found is
        // "rendr".
        if (word == "--module")
            ++i;
        else if (word.rfind('-', 0) != 0)
            return word;
    }
    return {};
}

bool isCommand(CLI::App& app, const std::string& word)
{
    return !app.get_subcommands([&word](const CLI::App* command) { return command->get_name() == word; }).empty();
}

} // namespace

int runProgram(int argc, char** argv)
{
    CliContext context;
    // Set before parsing, so --module, when given, overwrites this default.
    context.modulePath = moduleBesideThisProgram();

    CLI::App app{"vorlane-sim: a simulated compositing host for the Vorlane effect.\n"
                 "It loads the effect module, plays the host's part and renders frames and panels to PNG."};
    app.footer("Examples:\n"
               "  vorlane-sim demo\n"
               "  vorlane-sim about\n"
               "  vorlane-sim render --start 0 --duration 2 --out out/frames\n"
               "Run 'vorlane-sim COMMAND --help' for a command's options.");
    app.add_option("--module", context.modulePath,
                   "The effect module to load (default: the one installed or built beside "
                   "this program)")
        ->check(CLI::ExistingFile);
    app.set_version_flag("--version", std::string("vorlane-sim ") + VORLANE_VERSION, "Print the version and exit");
    app.require_subcommand(1);
    // fallthrough lets options of the main app, such as --module, be given after the command name.
    app.fallthrough();

    addDemoCommand(app, context);
    addAboutCommand(app, context);
    addDescribeCommand(app, context);
    addRenderCommand(app, context);
    addSaveCommand(app, context);
    addRunCommand(app, context);
    addValidateCommand(app, context);
    addPanelCommand(app, context);
    addFrei0rCommand(app, context);

    try {
        // Commands run inside parse, so their exceptions surface from this call.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        const std::string word = commandWord(argc, argv);
        // An unknown first word gets the list of commands, and no word at all gets the parser's
        // message with that list.
        if (!word.empty() && !isCommand(app, word))
            std::cerr << "vorlane-sim: unknown command \"" << word << "\"; the commands are " << commandNames(app)
                      << "\n";
        else if (word.empty())
            std::cerr << "vorlane-sim: " << error.what() << "; the commands are " << commandNames(app) << "\n";
        else
            std::cerr << "vorlane-sim: " << error.what() << "\n";
        std::cerr << "Run 'vorlane-sim --help' for the commands and their options.\n";
        return kUsageOrInputError;
    } catch (const ModuleFileError& error) {
        std::cerr << "vorlane-sim: " << error.what() << "\n";
        return kUsageOrInputError;
    } catch (const InputError& error) {
        std::cerr << "vorlane-sim: " << error.what() << "\n";
        return kUsageOrInputError;
    } catch (const std::exception& error) {
        std::cerr << "vorlane-sim: " << error.what() << "\n";
        return kEffectOrHostFailed;
    }
    // This is the code a command set, or CliContext's default when none set it.
    return context.exitCode;
}

} // namespace vorlane::sim::cli
