// A plug-in validator of our own: checks in rising levels, each named for what it guards, each run
// in a child process so that a crash is reported as that check's failure instead of ending the run.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlane::sim {

// How many times slower than an optimised build the checks run in this one: under ThreadSanitizer
// about ten, under AddressSanitizer about three, unoptimised a few.
#if defined(__has_feature)
#define VORLANE_HAS_FEATURE(x) __has_feature(x)
#else
#define VORLANE_HAS_FEATURE(x) 0
#endif
#if defined(__SANITIZE_THREAD__) || VORLANE_HAS_FEATURE(thread_sanitizer)
constexpr double kBuildSlowness = 10.0;
#elif defined(__SANITIZE_ADDRESS__) || VORLANE_HAS_FEATURE(address_sanitizer)
constexpr double kBuildSlowness = 3.0;
#elif !defined(__OPTIMIZE__)
constexpr double kBuildSlowness = 3.0;
#else
constexpr double kBuildSlowness = 1.0;
#endif
#undef VORLANE_HAS_FEATURE

// How long one check may run, in seconds, before it is taken for hung. The slowest honest check (the
// fault injection sweep of saving and reopening) takes about 9 s in an optimised build on a busy
// two-core machine; the limit is more than ten times that, scaled for this build.
constexpr double kDefaultCheckTimeout = 120.0 * kBuildSlowness;

struct ValidationOptions {
    std::string modulePath;
    int level = 7; // run the checks of levels minLevel to level
    int minLevel = 1;
    uint64_t seed = 1; // for the randomised checks; the same seed replays the same run
    int repeat = 1;    // how many times each randomised check runs (with seeds seed, seed+1, ...)
    // A check still running after this many seconds is stopped and fails, with the command the module
    // was in.
    double checkTimeout = kDefaultCheckTimeout;
};

struct CheckResult {
    int level = 0;
    std::string name;
    bool passed = false;
    std::string reason;  // why it failed (or a note when it passed)
    std::string figures; // what it counted: injection points, gestures, ...
    double seconds = 0.0;
};

// What a check sees: the options, and a way to report what it counted.
struct CheckContext {
    const ValidationOptions& options;
    uint64_t seed;
    std::string figures;
};

// A check throws CheckFailure (or any exception) to fail with a reason.
struct CheckFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A row of a level's table: the check's level, its name, whether it draws on the seed, and the
// function that runs it.
struct Check {
    int level;
    std::string name;
    bool randomised;
    std::function<void(CheckContext&)> run;
};

// Every check, in level order: the tables of the levels one after the other.
std::vector<Check> allChecks();
std::vector<Check> loadChecks();
std::vector<Check> breachChecks();
std::vector<Check> lifeCycleChecks();
std::vector<Check> faultInjectionChecks();
std::vector<Check> stateChecks();
std::vector<Check> uiFuzzChecks();
std::vector<Check> panelControlChecks();
std::vector<Check> renderChecks();

// Runs the checks up to the level, each in a child process of its own process group, within the time
// limit; reports each as it finishes.
std::vector<CheckResult> runValidation(const ValidationOptions& options,
                                       const std::function<void(const CheckResult&)>& onResult = {});

// The results as a JUnit XML document.
std::string junitReport(const std::vector<CheckResult>& results);

// Throws CheckFailure with the text when the condition does not hold.
void require(bool condition, const std::string& text);

} // namespace vorlane::sim
