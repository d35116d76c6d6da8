#include "isolated_check.h"

#include "model/host_core.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <sstream>
#include <thread>
#include <vector>

namespace vorlane::sim {

namespace {

using Clock = std::chrono::steady_clock;

// Shared between the validator and the check's process: the check's process writes at every command
// its hosts send which command the module is in, so that the validator can say so when it has to
// stop the check.
struct CommandBoard {
    static constexpr int32_t kNone = -1;
    std::atomic<int32_t> command{kNone}; // the command the module was last sent (kNone before any)
    std::atomic<int32_t> running{0};     // commands sent and not yet returned from
};
static_assert(std::atomic<int32_t>::is_always_lock_free, "the board is read from another process");

// The board, in the check's process.
CommandBoard* checkBoard = nullptr;

// The watcher of the check's process: each thread's commands in progress, innermost last, so that
// the board names the command still running when an inner one returns.
void postCommand(PF_Cmd cmd, bool sending)
{
    thread_local std::vector<PF_Cmd> inProgress;
    if (sending) {
        inProgress.push_back(cmd);
        checkBoard->running.fetch_add(1);
    } else {
        if (!inProgress.empty())
            inProgress.pop_back();
        checkBoard->running.fetch_sub(1);
    }
    if (!inProgress.empty())
        checkBoard->command.store(inProgress.back());
}

// Where the module was when the check was stopped.
std::string whereTheModuleWas(const CommandBoard& board)
{
    const int32_t command = board.command.load();
    if (board.running.load() > 0)
        return "in " + commandName(command);
    if (command == CommandBoard::kNone)
        return "before the module was sent any command";
    return "outside the module's commands (the last was " + commandName(command) + ")";
}

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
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

// Reads what the check's process writes, "1" or "0", a line of figures, then the reason, until it
// closes its end (true) or the deadline passes (false).
bool readUntil(int fd, Clock::time_point deadline, std::string& text)
{
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (polled < 0 && errno != EINTR)
            return true;
        if (polled <= 0)
            continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return true;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

// Waits for the check's process to end until the deadline (false when it has not ended by then).
bool waitUntil(pid_t child, Clock::time_point deadline, int& status)
{
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The check's process: runs the check with the board watching every command, reports through the
// pipe and ends.
[[noreturn]] void runChild(const Check& check, const ValidationOptions& options, uint64_t seed, pid_t validator,
                           int reportFd, CommandBoard* board)
{
    // A group of its own, so that stopping it stops whatever it started; and it goes when the
    // validator goes, which no longer shares a process group with it to pass on a Ctrl+C.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != validator)
        _exit(1);
    checkBoard = board;
    watchCommands(postCommand);
    CheckContext context{options, seed, {}};
    std::string outcome;
    try {
        check.run(context);
        outcome = "1\n" + context.figures + "\n";
    } catch (const std::exception& error) {
        outcome = "0\n" + context.figures + "\n" + error.what();
    }
    writeAll(reportFd, outcome);
    close(reportFd);
    _exit(0);
}

} // namespace

CheckResult runIsolated(const Check& check, const ValidationOptions& options, uint64_t seed)
{
    CheckResult result{check.level, check.name, false, {}, {}, 0.0};
    const auto started = Clock::now();
    const auto deadline =
        started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.checkTimeout));
    void* shared = mmap(nullptr, sizeof(CommandBoard), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        result.reason = "cannot share memory with the check's process";
        return result;
    }
    auto* board = new (shared) CommandBoard;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        munmap(shared, sizeof(CommandBoard));
        result.reason = "cannot create a pipe for the check";
        return result;
    }
    const pid_t validator = getpid();
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        munmap(shared, sizeof(CommandBoard));
        result.reason = "cannot start the check's process";
        return result;
    }
    if (child == 0) {
        close(pipeFds[0]);
        runChild(check, options, seed, validator, pipeFds[1], board);
    }
    setpgid(child, child); // as the child does: whichever runs first
    close(pipeFds[1]);
    std::string text;
    int status = 0;
    const bool ended = readUntil(pipeFds[0], deadline, text) && waitUntil(child, deadline, status);
    close(pipeFds[0]);
    if (!ended) {
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();

    if (!ended) {
        result.reason = "hung: still running after " + secondsText(result.seconds) + " (the limit is " +
                        secondsText(options.checkTimeout) + ", --check-timeout), " + whereTheModuleWas(*board) +
                        "; stopped with its process group";
    } else if (WIFSIGNALED(status)) {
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
    munmap(shared, sizeof(CommandBoard));
    if (!result.passed && check.randomised)
        result.reason += " (replay with --seed " + std::to_string(seed) + ")";
    return result;
}

} // namespace vorlane::sim
