/*
 * Adds the validate subcommand. It fills ValidationOptions, picks the levels, reads the module's
 * description to name it, and runs runValidation with a callback that prints each result as it
 * arrives. It then counts the failures and optionally writes a JUnit report. --level sets the top
 * level; --only-level sets both bounds to one level and cannot be given with --level. A module
 * whose description cannot be read is validated at level 1 only.
 */
#include "cli_context.h"
#include "file_arguments.h"
#include "files/safe_file_write.h"
#include "loading/effect_description.h"
#include "number_options.h"
#include "validation.h"

#include <cstdint>
#include <cstdio>
#include <iostream>

namespace vorlane::sim::cli {

void addValidateCommand(CLI::App& app, CliContext& context)
{
    CLI::App* validate = app.add_subcommand("validate", "Run the plug-in validator: checks in rising levels, each "
                                                        "named for what it guards");
    validate->footer("Examples:\n"
                     "  vorlane-sim validate\n"
                     "  vorlane-sim validate --level 4 --seed 17 --repeat 3 --junit out/validate.xml\n"
                     "Levels: 1 load and describe, 2 breaches, 3 life cycle, 4 fault injection sweep,\n"
                     "5 state, 6 fuzzed UI events, 7 render. Each check runs in its own process, so a crash is\n"
                     "reported as that check's failure, and one still running after --check-timeout seconds (a\n"
                     "module that hangs) is stopped with everything it started and fails, naming the command the\n"
                     "module was in; the run goes on with the next check. A failing randomised check prints the\n"
                     "seed that replays it. The exit status is 0 only when every check passed.");
    auto options = std::make_shared<ValidationOptions>();
    auto junit = std::make_shared<std::string>();
    CLI::Option* level = validate->add_option("--level", options->level, "Run the checks of levels 1 to N")
                             ->check(wholeNumber(1, 7))
                             ->capture_default_str();
    // 0 means --only-level was not given; its check refuses 0, so a given value is always 1 to 7.
    auto only = std::make_shared<int>(0);
    validate->add_option("--only-level", *only, "Run the checks of level N alone (not with --level)")
        ->check(wholeNumber(1, 7))
        ->excludes(level);
    validate->add_option("--seed", options->seed, "Seed of the randomised checks")
        ->check(wholeNumber(0, UINT64_MAX))
        ->capture_default_str();
    validate->add_option("--repeat", options->repeat, "Run each randomised check K times (seeds S, S+1, ...)")
        ->check(wholeNumber(1, 1000))
        ->capture_default_str();
    validate
        ->add_option("--check-timeout", options->checkTimeout,
                     "Stop a check still running after SECONDS and fail it, naming the command the module is in")
        ->check(finiteNumber(0.1, 86400))
        ->type_name("SECONDS")
        ->capture_default_str();
    validate->add_option("--junit", *junit,
                         "Also write the results as JUnit XML to FILE (its folder is created "
                         "when missing)");

    validate->callback([&context, options, junit, only] {
        // makeFolder is true: a missing folder is allowed here, and it is made only after the
        // checks have run.
        if (!junit->empty())
            checkOutputFile(*junit, "--junit", true);
        options->modulePath = context.modulePath;
        if (*only != 0)
            options->level = options->minLevel = *only;
        std::string what;
        try {
            const EffectDescription description = readEffectDescription(context.modulePath);
            what = description.name + " (" + description.matchName + ")";
        } catch (const ModuleFileError&) {
            // Every later level needs a module that loads; the load checks report why this one does not.
            what = "a file that is not a usable module,";
            options->level = options->minLevel = 1;
        }
        std::cout << "Validating " << what << " from " << context.modulePath << ": levels " << options->minLevel
                  << " to " << options->level << ", seed " << options->seed << "\n";
        const auto results = runValidation(*options, [](const CheckResult& r) {
            // Each line holds PASS or FAIL, the level, the name padded to 64 columns and the
            // seconds with two decimals.
            std::printf("  %s  %d  %-64s %6.2f s", r.passed ? "PASS" : "FAIL", r.level, r.name.c_str(), r.seconds);
            if (!r.figures.empty())
                std::printf("  [%s]", r.figures.c_str());
            std::printf("\n");
            if (!r.passed)
                std::printf("        %s\n", r.reason.c_str());
            // Flushed after each result, so progress shows as each check finishes, even when
            // standard output is a pipe.
            std::fflush(stdout);
        });
        size_t failed = 0;
        for (const CheckResult& r : results)
            failed += r.passed ? 0 : 1;
        if (!junit->empty()) {
            const std::string report = junitReport(results);
            makeFolderFor(*junit);
            // The report is written as bytes through replaceFile once all checks are done.
            replaceFile(*junit, std::vector<uint8_t>(report.begin(), report.end()));
        }
        std::cout << results.size() - failed << " passed, " << failed << " failed\n";
        // The exit status keeps its default only when no check failed.
        if (failed != 0)
            context.exitCode = kEffectOrHostFailed;
    });
}

} // namespace vorlane::sim::cli
