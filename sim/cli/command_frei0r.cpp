/*
 * Adds the frei0r subcommand, which opens a project or applies the effect afresh, optionally sets
 * the seed, and prints the frei0r filter arguments built from the instance's parameter streams.
 * Warnings from building the arguments go to standard error, so standard output holds only the
 * arguments and a shell can capture them.
 */
#include "assembly/host.h"
#include "cli_context.h"
#include "file_arguments.h"
#include "filter_arguments.h"
#include "number_options.h"
#include "scene_options.h"

#include <iostream>
#include <map>

namespace vorlane::sim::cli {

namespace {

// Maps each program name to the member of FilterArguments holding its argument text; the --program
// check accepts exactly these three names, so at() below finds every accepted value.
const std::map<std::string, std::string frei0r::FilterArguments::*> kPrograms = {
    {"ffmpeg", &frei0r::FilterArguments::ffmpeg},
    {"melt", &frei0r::FilterArguments::melt},
    {"gst-launch-1.0", &frei0r::FilterArguments::gstreamer},
};

} // namespace

void addFrei0rCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand(
        "frei0r", "Print the frei0r filter's arguments for a project, for ffmpeg, melt and gst-launch-1.0");
    command->footer(
        "Examples:\n"
        "  vorlane-sim frei0r --project my.vorlane.json\n"
        "  eval ffmpeg -i in.mp4 \"$(vorlane-sim frei0r --project my.vorlane.json --program ffmpeg)\" out.mp4\n"
        "Each argument is quoted for the shell. A value beyond what the filter takes (a loop longer than\n"
        "1000 s) is reported on standard error with what the filter gets instead.");
    auto project = std::make_shared<std::string>();
    auto seed = std::make_shared<std::optional<int>>();
    auto program = std::make_shared<std::string>();
    command
        ->add_option("--project", *project,
                     "The project (- reads it from standard input; default: the effect's "
                     "defaults)")
        ->check(inputFile());
    command->add_option("--seed", *seed, "Set \"Seed\" first")->check(wholeNumber(0, 100000));
    command->add_option("--program", *program, "Print only the arguments for this program")
        ->check(CLI::IsMember({"ffmpeg", "melt", "gst-launch-1.0"}));
    command->callback([&context, project, seed, program] {
        Host host(context.modulePath);
        Instance& instance = openOrApply(host, *project);
        if (*seed)
            setSeed(instance, **seed);
        const frei0r::FilterArguments arguments = frei0r::filterArguments(instance.streams());
        for (const std::string& warning : arguments.warnings)
            std::cerr << "vorlane-sim: " << warning << "\n";
        if (!program->empty()) {
            std::cout << arguments.*kPrograms.at(*program) << "\n";
            return;
        }
        // The map iterates in key order, so the list reads ffmpeg, gst-launch-1.0, melt; each name
        // is padded to 15 columns, so melt gets 11 spaces and gst-launch-1.0 one.
        for (const auto& [name, member] : kPrograms)
            std::cout << name << ":" << std::string(15 - name.size(), ' ') << arguments.*member << "\n";
    });
}

} // namespace vorlane::sim::cli
