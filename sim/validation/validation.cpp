/*
 * Gathers every level's table of checks into one list, runs the checks whose level falls in the
 * chosen range through runIsolated, and turns the results into a JUnit XML report. allChecks feeds
 * runValidation, and junitReport only reads what runValidation returned. A randomised check runs
 * once per repeat with consecutive seeds, and each run becomes a result of its own.
 */
#include "validation.h"

#include "isolated_check.h"

#include <iterator>
#include <sstream>

namespace vorlane::sim {

namespace {

// Replaces &, <, > and " with entities so that names, reasons and figures fit inside double-quoted
// attributes and element text. For example "a<b & c" becomes "a&lt;b &amp; c".
std::string xmlEscape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

void require(bool condition, const std::string& text)
{
    if (!condition)
        throw CheckFailure(text);
}

std::vector<Check> allChecks()
{
    std::vector<Check> checks;
    // The tables are joined in the listed order. Moving the checks out of each temporary vector
    // avoids copying their std::function members.
    for (const auto& table : {loadChecks, breachChecks, lifeCycleChecks, faultInjectionChecks, stateChecks,
                              uiFuzzChecks, panelControlChecks, renderChecks}) {
        std::vector<Check> level = table();
        checks.insert(checks.end(), std::make_move_iterator(level.begin()), std::make_move_iterator(level.end()));
    }
    return checks;
}

std::vector<CheckResult> runValidation(const ValidationOptions& options,
                                       const std::function<void(const CheckResult&)>& onResult)
{
    std::vector<CheckResult> results;
    for (const Check& check : allChecks()) {
        // Only levels from minLevel to level, both included, run. A minLevel above level selects
        // nothing.
        if (check.level > options.level || check.level < options.minLevel)
            continue;
        // Randomised checks run repeat times, and at least once when repeat is zero or negative.
        // For seed 5 and repeat 3 the runs use seeds 5, 6 and 7 and are named "name #1" to "name
        // #3".
        const int runs = check.randomised ? std::max(1, options.repeat) : 1;
        for (int r = 0; r < runs; ++r) {
            CheckResult result = runIsolated(check, options, options.seed + static_cast<uint64_t>(r));
            if (runs > 1)
                result.name += " #" + std::to_string(r + 1);
            // The callback is optional, and an empty one is skipped. It sees each result before
            // the result is moved into the list.
            if (onResult)
                onResult(result);
            results.push_back(std::move(result));
        }
    }
    return results;
}

std::string junitReport(const std::vector<CheckResult>& results)
{
    // These totals go into both the testsuites and the testsuite attributes.
    size_t failures = 0;
    double seconds = 0.0;
    for (const CheckResult& r : results) {
        failures += r.passed ? 0 : 1;
        seconds += r.seconds;
    }
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites tests=\"" << results.size() << "\" failures=\"" << failures << "\" time=\"" << seconds
        << "\">\n"
        << "  <testsuite name=\"vorlane-sim validate\" tests=\"" << results.size() << "\" failures=\"" << failures
        << "\" time=\"" << seconds << "\">\n";
    for (const CheckResult& r : results) {
        xml << "    <testcase classname=\"level" << r.level << "\" name=\"" << xmlEscape(r.name) << "\" time=\""
            << r.seconds << "\"";
        // A passed check with no figures becomes a self-closing element. Otherwise the element
        // gets a failure child, a system-out child, or both.
        if (r.passed && r.figures.empty()) {
            xml << "/>\n";
            continue;
        }
        xml << ">\n";
        if (!r.passed)
            xml << "      <failure message=\"" << xmlEscape(r.reason) << "\"/>\n";
        if (!r.figures.empty())
            xml << "      <system-out>" << xmlEscape(r.figures) << "</system-out>\n";
        xml << "    </testcase>\n";
    }
    xml << "  </testsuite>\n</testsuites>\n";
    return xml.str();
}

} // namespace vorlane::sim
