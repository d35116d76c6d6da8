/*
 * Adds the save subcommand, which opens a project or applies the effect, optionally sets its seed
 * and writes a project file. saveProjectFile is also used by run's --save.
 */
#include "assembly/host.h"
#include "cli_context.h"
#include "file_arguments.h"
#include "files/safe_file_write.h"
#include "number_options.h"
#include "project_file.h"
#include "scene_options.h"

#include <iostream>

namespace vorlane::sim::cli {

void saveProjectFile(Instance& instance, const std::string& path, const ProjectScene& scene)
{
    // A refused target becomes an InputError, so runProgram reports it as an input error rather
    // than as an effect failure.
    try {
        saveProject(instance, path, &scene);
    } catch (const FileTargetError& error) {
        throw InputError(error.what());
    }
}

void addSaveCommand(CLI::App& app, CliContext& context)
{
    CLI::App* save = app.add_subcommand("save", "Apply the effect (or open a project) and save it as a project "
                                                "file");
    save->footer("Examples:\n"
                 "  vorlane-sim save my.vorlane.json --seed 42\n"
                 "  vorlane-sim save copy.json --project my.vorlane.json\n"
                 "The file holds every parameter stream and the flattened sequence data; it is written to a\n"
                 "new temporary file beside it and renamed into place, so a failure never leaves a damaged file.\n"
                 "An existing file keeps its permissions; a folder, device, pipe or read-only file is refused.");
    auto path = std::make_shared<std::string>();
    auto project = std::make_shared<std::string>();
    auto seed = std::make_shared<std::optional<int>>();
    save->add_option("FILE", *path, "The project file to write")->required();
    save->add_option("--project", *project, "Open this project first (- reads it from standard input)")
        ->check(inputFile());
    save->add_option("--seed", *seed, "Set \"Seed\" before saving")->check(wholeNumber(0, 100000));
    save->callback([&context, path, project, seed] {
        // makeFolder is false, so the file's folder must already exist. This is checked before the
        // host is built, so a bad path costs no work.
        checkOutputFile(*path, "the project file", false);
        Host host(context.modulePath);
        ProjectScene scene;
        // With no --project, the empty string is passed to openOrApply as it is.
        Instance& instance = openOrApply(host, *project, &scene);
        // This tests whether --seed was given, not its value, so --seed 0 is still set.
        if (*seed)
            setSeed(instance, **seed);
        saveProjectFile(instance, *path, scene);
        std::cout << "Saved the project to " << *path << "\n";
    });
}

} // namespace vorlane::sim::cli
