#include "cli_context.h"
#include "effect_description.h"
#include "validation.h"

#include <cstdio>
#include <fstream>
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
                     "reported as that check's failure. A failing randomised check prints the seed that replays it.\n"
                     "The exit status is 0 only when every check passed.");
    auto options = std::make_shared<ValidationOptions>();
    auto junit = std::make_shared<std::string>();
    validate->add_option("--level", options->level, "Run the checks of levels 1 to N")
        ->check(CLI::Range(1, 7))
        ->capture_default_str();
    auto only = std::make_shared<int>(0);
    validate->add_option("--only-level", *only, "Run the checks of level N alone")->check(CLI::Range(1, 7));
    validate->add_option("--seed", options->seed, "Seed of the randomised checks")->capture_default_str();
    validate->add_option("--repeat", options->repeat, "Run each randomised check K times (seeds S, S+1, ...)")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    validate->add_option("--junit", *junit, "Also write the results as JUnit XML to FILE");

    validate->callback([&context, options, junit, only] {
        options->modulePath = context.modulePath;
        if (*only != 0)
            options->level = options->minLevel = *only;
        const EffectDescription description = readEffectDescription(context.modulePath);
        std::cout << "Validating " << description.name << " (" << description.matchName << ") from "
                  << context.modulePath << ": levels " << options->minLevel << " to " << options->level << ", seed " << options->seed << "\n";
        const auto results = runValidation(*options, [](const CheckResult& r) {
            std::printf("  %s  %d  %-64s %6.2f s", r.passed ? "PASS" : "FAIL", r.level, r.name.c_str(), r.seconds);
            if (!r.figures.empty())
                std::printf("  [%s]", r.figures.c_str());
            std::printf("\n");
            if (!r.passed)
                std::printf("        %s\n", r.reason.c_str());
            std::fflush(stdout);
        });
        size_t failed = 0;
        for (const CheckResult& r : results)
            failed += r.passed ? 0 : 1;
        if (!junit->empty()) {
            std::ofstream out(*junit);
            out << junitReport(results);
            if (!out)
                throw InputError("cannot write " + *junit);
        }
        std::cout << results.size() - failed << " passed, " << failed << " failed\n";
        if (failed != 0)
            context.exitCode = kEffectOrHostFailed;
    });
}

} // namespace vorlane::sim::cli
