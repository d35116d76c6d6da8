// The validator's checks fail on modules that break what they guard, and pass on the effect.
#include "build_paths.h"
#include "validation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorlane::sim {
namespace {

std::vector<CheckResult> validate(const std::string& module, int level, double checkTimeout = kDefaultCheckTimeout)
{
    ValidationOptions options;
    options.modulePath = module;
    options.level = level;
    options.seed = 5;
    options.checkTimeout = checkTimeout;
    return runValidation(options);
}

const CheckResult& find(const std::vector<CheckResult>& results, const std::string& name)
{
    const auto it = std::find_if(results.begin(), results.end(), [&](const CheckResult& r) { return r.name == name; });
    if (it == results.end())
        throw std::runtime_error("no check named " + name);
    return *it;
}

std::string standIn(const char* name)
{
    return std::string(vorlane::test::kStandInDir) + "/" + name + ".so";
}

TEST(Validator, TheEffectPassesEveryCheckUpToLevelThree)
{
    for (const CheckResult& r : validate(vorlane::test::kModulePath, 3))
        EXPECT_TRUE(r.passed) << r.name << ": " << r.reason;
}

// The panel's own controls driven at random with three seeds: dragged and typed numbers, checkboxes
// and Reset keep every parameter in its range and Reset gives back the defaults.
TEST(Validator, TheEffectPassesThePanelControlsCheckWithEverySeed)
{
    ValidationOptions options;
    options.modulePath = vorlane::test::kModulePath;
    options.minLevel = options.level = 6;
    options.repeat = 3;
    int runs = 0;
    for (const CheckResult& r : runValidation(options))
        if (r.name.rfind("panel controls stay in range", 0) == 0) {
            ++runs;
            EXPECT_TRUE(r.passed) << r.name << ": " << r.reason;
            EXPECT_NE(r.figures.find("300 actions"), std::string::npos) << r.figures;
        }
    EXPECT_EQ(runs, 3);
}

TEST(Validator, BrokenModulesFailTheCheckThatGuardsWhatTheyBreak)
{
    const struct {
        const char* module;
        const char* check;
        const char* reason;
        double checkTimeout;
    } cases[] = {
        {"leaking_handle", "handles disposed by the end of their life", "handle", kDefaultCheckTimeout},
        {"unreleased_suite", "suites released by the end of every command", "PF ANSI Suite", kDefaultCheckTimeout},
        {"crash_out_of_order", "out of order: Render before Sequence setup", "crashed", kDefaultCheckTimeout},
        // Stopped at the limit, with the command it hangs in named: a limit that leaves the other checks
        // room on a machine busy with the tests beside this one.
        {"hang_in_command", "out of order: commands the effect does not handle", "in Get external dependencies", 8.0},
    };
    for (const auto& c : cases) {
        const auto results = validate(standIn(c.module), 3, c.checkTimeout);
        const CheckResult& result = find(results, c.check);
        EXPECT_FALSE(result.passed) << c.module;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.module << ": " << result.reason;
        // The checks that guard something else still pass.
        EXPECT_TRUE(find(results, "description parses").passed) << c.module;
        EXPECT_TRUE(find(results, "About answers").passed) << c.module;
    }
}

TEST(Validator, JunitReportListsEveryCheckAndItsFailure)
{
    const std::vector<CheckResult> results = {{1, "a <check>", true, "", "3 things", 0.5},
                                              {2, "b", false, "broke & burned", "", 0.25}};
    const std::string xml = junitReport(results);
    EXPECT_NE(xml.find("tests=\"2\" failures=\"1\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("name=\"a &lt;check&gt;\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<failure message=\"broke &amp; burned\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<system-out>3 things</system-out>"), std::string::npos) << xml;
}

} // namespace
} // namespace vorlane::sim
