// Level 2: everything the effect takes from the host goes back.
#include "host.h"
#include "scenarios.h"
#include "validation.h"

#include <algorithm>
#include <functional>

namespace vorlane::sim {

namespace {

// Whether any of the words occurs anywhere in the text as a plain substring, with case as given;
// an empty word list gives false.
bool mentions(const std::string& text, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return text.find(w) != std::string::npos; });
}

// The words that sort a host problem into the suite check or the handle check. A problem naming
// both a suite and a handle is picked by both of those checks.
const std::initializer_list<const char*> kSuiteWords = {"suite"};
const std::initializer_list<const char*> kHandleWords = {"handle", "data not disposed"};

// The host's problems after a whole session that the filter picks.
std::vector<std::string> sessionProblems(const std::string& modulePath,
                                         const std::function<bool(const std::string&)>& picks,
                                         size_t* liveHandles = nullptr)
{
    // Each call builds its own host and runs a whole session, so the three checks share no state
    // and each repeats the session. Shutdown comes before the problems are read, so anything
    // reported at shutdown is counted too.
    Host host(modulePath);
    runWholeSession(host);
    host.shutdown();
    // The live count is read after shutdown, so a handle the module never disposed of by its
    // setdown still counts here.
    if (liveHandles != nullptr)
        *liveHandles = host.handles().liveCount();
    std::vector<std::string> found;
    for (const std::string& problem : host.problems())
        if (picks(problem))
            found.push_back(problem);
    return found;
}

// One message for the lot: the first problem plus how many follow, so three problems read "<first>
// (and 2 more)". An empty list passes.
void requireNone(const std::vector<std::string>& problems)
{
    require(problems.empty(), problems.empty() ? "" : problems.front() + (problems.size() > 1 ? " (and " +
                                                                                                    std::to_string(problems.size() - 1) +
                                                                                                    " more)"
                                                                                              : ""));
}

} // namespace

void addDisciplineChecks(std::vector<Check>& checks)
{
    // Picks every host problem that mentions a suite, and fails on any of them.
    checks.push_back({2, "suites released by the end of every command", false, [](CheckContext& context) {
                          requireNone(sessionProblems(context.options.modulePath,
                                                      [](const std::string& p) { return mentions(p, kSuiteWords); }));
                      }});
    checks.push_back({2, "handles disposed by the end of their life", false, [](CheckContext& context) {
                          size_t live = 0;
                          // The live count is filled in by sessionProblems after shutdown,
                          // alongside the handle problems it picks.
                          requireNone(sessionProblems(
                              context.options.modulePath, [](const std::string& p) { return mentions(p, kHandleWords); },
                              &live));
                          // A handle still live after shutdown fails the check even when no
                          // problem text mentioned it.
                          require(live == 0, std::to_string(live) + " handle(s) still live after the module's setdown");
                      }});
    // Everything else the host accounts for: Drawbot objects, AEGP references, undo groups, checked-out
    // parameters.
    checks.push_back({2, "Drawbot objects and AEGP references released", false, [](CheckContext& context) {
                          requireNone(sessionProblems(context.options.modulePath, [](const std::string& p) {
                              // Picks whatever neither word list picks, so every problem the host
                              // reports after a session falls to at least one of the three checks.
                              return !mentions(p, kSuiteWords) && !mentions(p, kHandleWords);
                          }));
                      }});
}

} // namespace vorlane::sim
