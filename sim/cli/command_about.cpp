/*
 * Adds the about subcommand, which loads the module, runs global setup and then the About command,
 * stops with the effect's error code if either step fails, and prints the message the effect
 * returned.
 */
#include "assembly/host.h"
#include "cli_context.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace vorlane::sim::cli {

void addAboutCommand(CLI::App& app, CliContext& context)
{
    CLI::App* about = app.add_subcommand("about", "Load the module through its description and print the "
                                                  "effect's About text");
    about->footer("Example:\n  vorlane-sim about\n"
                  "The text is printed as the effect wrote it (name and version, a carriage return, the\n"
                  "description); on a terminal the carriage return is shown as a line break.");
    about->callback([&context] {
        Host host(context.modulePath);
        const CommandOutcome setup = host.globalSetup();
        if (setup.code != PF_Err_NONE)
            throw std::runtime_error("Global setup failed with code " + std::to_string(setup.code));
        const CommandOutcome outcome = host.about();
        if (outcome.code != PF_Err_NONE)
            throw std::runtime_error("About failed with code " + std::to_string(outcome.code));
        std::string text = outcome.message;
        // Carriage returns become line breaks only on a terminal; piped output keeps the text
        // exactly as the effect wrote it.
        if (isatty(1))
            std::replace(text.begin(), text.end(), '\r', '\n');
        std::cout << text << "\n";
    });
}

} // namespace vorlane::sim::cli
