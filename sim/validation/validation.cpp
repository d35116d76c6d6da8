#include "validation.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <iterator>
#include <sstream>

namespace vorlane::sim {

namespace {

// Reads everything the child wrote: "1" or "0", a line of figures, then the reason.
std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

void writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0 && errno != EINTR)
            return;
        if (n > 0)
            done += static_cast<size_t>(n);
    }
}

CheckResult runIsolated(const Check& check, const ValidationOptions& options, uint64_t seed)
{
    CheckResult result{check.level, check.name, false, {}, {}, 0.0};
    const auto started = std::chrono::steady_clock::now();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        result.reason = "cannot create a pipe for the check";
        return result;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        result.reason = "cannot start the check's process";
        return result;
    }
    if (child == 0) {
        close(pipeFds[0]);
        CheckContext context{options, seed, {}};
        std::string outcome;
        try {
            check.run(context);
            outcome = "1\n" + context.figures + "\n";
        } catch (const std::exception& error) {
            outcome = "0\n" + context.figures + "\n" + error.what();
        }
        writeAll(pipeFds[1], outcome);
        close(pipeFds[1]);
        _exit(0);
    }
    close(pipeFds[1]);
    const std::string text = readAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    if (WIFSIGNALED(status)) {
        result.reason = std::string("crashed: ") + strsignal(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
        // A sanitizer that catches a fatal signal ends the process with a status instead.
        result.reason = "crashed: the check's process ended with status " + std::to_string(WEXITSTATUS(status)) +
                        " before reporting";
    } else {
        std::istringstream lines(text);
        std::string verdict;
        std::getline(lines, verdict);
        std::getline(lines, result.figures);
        result.passed = verdict == "1";
        std::ostringstream rest;
        rest << lines.rdbuf();
        result.reason = rest.str();
    }
    if (!result.passed && check.randomised)
        result.reason += " (replay with --seed " + std::to_string(seed) + ")";
    return result;
}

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
        if (check.level > options.level || check.level < options.minLevel)
            continue;
        const int runs = check.randomised ? std::max(1, options.repeat) : 1;
        for (int r = 0; r < runs; ++r) {
            CheckResult result = runIsolated(check, options, options.seed + static_cast<uint64_t>(r));
            if (runs > 1)
                result.name += " #" + std::to_string(r + 1);
            if (onResult)
                onResult(result);
            results.push_back(std::move(result));
        }
    }
    return results;
}

std::string junitReport(const std::vector<CheckResult>& results)
{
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
