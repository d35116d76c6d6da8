/*
 * Adds the run subcommand, which reads a JSON script of steps, builds a ScriptRunner on a Host and
 * runs each step with standard output as its stream, then optionally saves the instance as a
 * project. Input refusals (both sources on standard input, an unusable --save path, a malformed
 * script, a runner that cannot be built) become InputError before any step runs; a failing step
 * only sets the exit code. Option storage sits in shared_ptrs so that it outlives this function
 * for the callback.
 */
#include "assembly/host.h"
#include "cli_context.h"
#include "file_arguments.h"
#include "input_file.h"
#include "project_file.h"
#include "scene_options.h"
#include "script.h"
#include "script_runner.h"

#include <filesystem>
#include <iostream>

namespace vorlane::sim::cli {

void addRunCommand(CLI::App& app, CliContext& context)
{
    CLI::App* run = app.add_subcommand("run", "Drive one effect instance with a script of steps and print one JSON "
                                              "line per step");
    run->footer("Example:\n"
                "  vorlane-sim run edit.json --save edited.json\n"
                "A script: {\"layer\": {\"width\": 320, \"height\": 180}, \"fps\": 30, \"steps\": [\n"
                "  {\"do\": \"apply\"}, {\"do\": \"set\", \"index\": 3, \"value\": 42},\n"
                "  {\"do\": \"click\", \"x\": 200, \"y\": 90, \"last\": true}, {\"do\": \"time\", \"seconds\": 1.5},\n"
                "  {\"do\": \"render\", \"out\": \"frame.png\"}, {\"do\": \"dump\"}]}\n"
                "Steps: apply, about, command, setdown, set, time, click, drag, cursor, draw, picker, render,\n"
                "flatten, reload, fail, refuse, dump, and the panel's own controls of a parameter's row:\n"
                "  slide   a number field dragged sideways: {\"index\": 1, \"pixels\": -40, \"fine\": true}\n"
                "          (its slider's range per 200 pixels; fine, as with Shift: a tenth of that)\n"
                "  wheel   the mouse wheel over a number field: {\"index\": 2, \"notches\": -3, \"fine\": true}\n"
                "          (a notch moves it as far as a drag of one pixel, an integer at least by 1)\n"
                "  type    text typed into a number field: {\"index\": 2, \"text\": \"62.5*2\"} (a number with\n"
                "          \".\" as the decimal point, or arithmetic: + - * / and parentheses; clamped to the\n"
                "          valid range, said as \"clamped\": {\"from\", \"to\"}; other text is an error)\n"
                "  toggle  a checkbox clicked: {\"index\": 4}\n"
                "  reset   Reset: every parameter back to its default, or one with {\"index\": 3}\n"
                "Input files are read from the script's folder; \"out\" files go under --out-dir. A malformed\n"
                "script is refused before any step runs (exit 2); a failing step does not stop the script, but\n"
                "the exit status is then 1.");
    auto scriptPath = std::make_shared<std::string>();
    auto project = std::make_shared<std::string>();
    auto save = std::make_shared<std::string>();
    auto outDir = std::make_shared<std::string>(".");
    run->add_option("SCRIPT", *scriptPath, "The script (JSON; - reads it from standard input)")->required();
    run->add_option("--project", *project,
                    "Open this project before the first step (- reads it from standard "
                    "input)")
        ->check(inputFile());
    CLI::Option* saveOption =
        run->add_option("--save", *save, "Save the instance as a project file after the last step");
    run->add_option("--out-dir", *outDir, "Folder for the files the steps write")->capture_default_str();

    run->callback([&context, scriptPath, project, save, saveOption, outDir] {
        // Standard input can be read only once, so the script and the project cannot share it.
        if (*scriptPath == kStandardInput && *project == kStandardInput)
            throw InputError("the script and the project cannot both be read from standard input");
        // count() tells whether --save was given at all, so --save "" still reaches the empty-name
        // check. Checking here, before the script is parsed, means a bad path fails before any
        // step runs.
        if (saveOption->count() > 0)
            checkOutputFile(*save, "--save", false);
        Script script;
        try {
            script = parseScript(readInputText(*scriptPath, "the script"));
        } catch (const ScriptError& error) {
            // The prefix names the script, e.g. "edit.json: " followed by the parser's message, or
            // "standard input: " when the script is "-".
            throw InputError((*scriptPath == kStandardInput ? "standard input" : *scriptPath) + ": " + error.what());
        }
        // For "edit.json" or "-" the parent path is empty, so input files are read relative to
        // ".".
        const std::filesystem::path folder = std::filesystem::path(*scriptPath).parent_path();
        RunOptions options{folder.empty() ? "." : folder.string(), *outDir};

        Host host(context.modulePath);
        std::unique_ptr<ScriptRunner> runner;
        try {
            runner = std::make_unique<ScriptRunner>(host, script, options);
        } catch (const std::runtime_error& error) {
            throw InputError(error.what()); // the layer image is missing or damaged
        }
        ProjectScene scene;
        // An opened or applied project replaces the runner's instance before the first step;
        // scene, passed by address, is later handed to saveProjectFile.
        if (!project->empty())
            runner->adopt(openOrApply(host, *project, &scene));
        // A failed step does not stop the command: only the exit status is set, and the save below
        // still runs.
        if (!runner->run(std::cout))
            context.exitCode = kEffectOrHostFailed;

        if (saveOption->count() > 0) {
            // These runtime_errors reach runProgram as effect or host failures, not as input
            // errors.
            if (runner->instance() == nullptr)
                throw std::runtime_error("nothing to save: the script left no instance");
            if (!runner->instance()->sequenceSetUp())
                throw std::runtime_error("nothing to save: the instance was set down and has no sequence data");
            saveProjectFile(*runner->instance(), *save, scene);
            // This goes to standard error because standard output carries the steps' output.
            std::cerr << "Saved the project to " << *save << "\n";
        }
    });
}

} // namespace vorlane::sim::cli
