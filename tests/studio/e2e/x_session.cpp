/*
 * Starts and tracks child processes for the tests. ChildProcess spawns a program with its output
 * going to a log file and stops it with SIGTERM, then SIGKILL, while runProgram runs a short
 * command and collects its output through a pipe before a deadline. XSession builds a private X
 * display on top of them: it writes a GNOME scaling setting under the test's folder, then starts
 * Xvfb on the first free display number and then openbox. It keeps every ChildProcess it starts in
 * that order. Each program it starts or runs gets the process environment with DISPLAY, HOME,
 * XDG_CONFIG_HOME and GSETTINGS_BACKEND replaced, and its destructor stops them in reverse, the
 * server last.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

// The process's own environment, which withVariables copies for each child.
extern char** environ;

namespace vorlane::studio::test {

namespace {

using Clock = std::chrono::steady_clock;

// posix_spawn takes a null-ended array of char pointers. The pointers refer into the strings, so
// the strings must outlive the call that uses the array. The const_cast only fits the API's type;
// the spawn does not write through the pointers.
std::vector<char*> pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (const std::string& s : strings)
        result.push_back(const_cast<char*>(s.c_str()));
    result.push_back(nullptr);
    return result;
}

// Starts argv with stdout and stderr going to outputFd; keepFd stays open in the child.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int outputFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A dup2 target does not inherit FD_CLOEXEC, so the child keeps its stdout and stderr even
    // though the log and pipe descriptors passed in are opened close-on-exec.
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    // Standard input comes from /dev/null, so a child that reads input gets end of file at once.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    auto args = pointers(argv);
    auto env = pointers(environment);
    // The p variant searches PATH for the program. It returns an error number itself rather than
    // setting errno, which is why strerror takes failed.
    const int failed = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
    return pid;
}

std::vector<std::string> withVariables(const std::vector<std::pair<std::string, std::string>>& set)
{
    std::vector<std::string> result;
    // Example: with DISPLAY=:0 in the environment and {"DISPLAY", ":101"} given, the old entry is
    // left out and DISPLAY=:101 is appended at the end.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const auto& [key, value] : set)
            replaced = replaced || entry.rfind(key + "=", 0) == 0;
        if (!replaced)
            result.push_back(entry);
    }
    for (const auto& [key, value] : set)
        result.push_back(key + "=" + value);
    return result;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const std::string& logPath)
{
    // Truncated, so a rerun's log starts empty. O_CLOEXEC keeps this descriptor out of any other
    // program spawned later; the child gets its own copy through dup2.
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0)
        throw std::runtime_error("cannot write " + logPath);
    try {
        pid = spawn(argv, environment, log);
    } catch (...) {
        ::close(log);
        throw;
    }
    ::close(log);
}

ChildProcess::~ChildProcess()
{
    stop();
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // Once the status is known it is kept, and later calls return it without calling waitpid
    // again.
    while (!status) {
        int raw = 0;
        const pid_t done = ::waitpid(pid, &raw, WNOHANG);
        if (done == pid || done < 0)
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        else if (Clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(10ms);
    }
    return status;
}

void ChildProcess::stop()
{
    // Does nothing once the process has ended or when it never started, so the destructor and an
    // earlier explicit stop can both run.
    if (status || pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    if (!wait(2s)) {
        ::kill(pid, SIGKILL);
        wait(2s);
    }
}

ProgramResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout)
{
    int channel[2];
    // Both ends are close-on-exec, so the only copy the child holds is the write end put on its
    // stdout and stderr.
    if (::pipe2(channel, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    pid_t pid = -1;
    try {
        pid = spawn(argv, environment, channel[1]);
    } catch (...) {
        ::close(channel[0]);
        ::close(channel[1]);
        throw;
    }
    ::close(channel[1]);

    ProgramResult result;
    const auto deadline = Clock::now() + timeout;
    bool ended = false;
    for (;;) {
        // The time left is worked out again each round, so the total wait stays within the timeout
        // however many chunks arrive.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd fd{channel[0], POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            break;
        }
        result.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(channel[0]);
    // On a timeout or a failed poll the child is killed before waitpid, which would otherwise
    // block.
    if (!ended)
        ::kill(pid, SIGKILL);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    // Any run that timed out or ended by a signal reports -1, so callers can check for exactly 0.
    result.status = ended && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

XSession::XSession(const std::string& home, int scale) : folder(home)
{
    // JUCE takes the scale from GNOME's setting where gsettings is installed, else from the screen's
    // dots per inch (96 to a point): both say the same.
    const std::string settings = folder + "/.config/glib-2.0/settings";
    std::filesystem::create_directories(settings);
    // This keyfile is read through GSETTINGS_BACKEND=keyfile and XDG_CONFIG_HOME, both set in
    // environment().
    std::ofstream(settings + "/keyfile") << "[org/gnome/desktop/interface]\nscaling-factor=uint32 " << scale << "\n";

    // A display from :100 on, well away from :0, which a program with an empty DISPLAY falls back to:
    // the headless tests running beside these must not find this server. Xvfb writes the display's
    // number to the pipe once it is ready, or ends when another server has the number.
    for (int number = 100; name.empty() && number < 200; ++number) {
        // A lock file means another server holds this number, and it is skipped without starting
        // Xvfb.
        if (::access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0)
            continue;
        int ready[2];
        if (::pipe(ready) != 0)
            throw std::runtime_error("cannot make a pipe");
        ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        // The screen grows with the scale: at scale 2 it is 3200x2000 at 24 bits and 192 dots per
        // inch.
        const std::string screenSize = std::to_string(1600 * scale) + "x" + std::to_string(1000 * scale) + "x24";
        const std::vector<std::string> server{"Xvfb",
                                              ":" + std::to_string(number),
                                              "-displayfd",
                                              std::to_string(ready[1]),
                                              "-screen",
                                              "0",
                                              screenSize,
                                              "-dpi",
                                              std::to_string(96 * scale),
                                              "-nolisten",
                                              "tcp"};
        try {
            // withVariables({}) passes the environment unchanged: the server is started before the
            // display name exists.
            children.push_back(std::make_unique<ChildProcess>(server, withVariables({}), folder + "/xvfb.log"));
        } catch (...) {
            ::close(ready[0]);
            ::close(ready[1]);
            throw;
        }
        ::close(ready[1]);
        std::string written;
        pollfd fd{ready[0], POLLIN, 0};
        char c = 0;
        // Each byte gets up to 10 s to arrive; the loop stops at a newline, at end of file or at a
        // silent poll.
        while (::poll(&fd, 1, 10000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n')
            written += c;
        ::close(ready[0]);
        if (!written.empty())
            name = ":" + written;
        else
            children.pop_back(); // taken meanwhile, or failed: ended, and the next number tried
    }
    if (name.empty())
        throw std::runtime_error("Xvfb did not start (see " + folder + "/xvfb.log)");

    // JUCE's windows need a window manager: openbox touches a file once it has taken the screen.
    const std::string started = folder + "/openbox.started";
    // openbox runs its startup command once it has taken the screen, and that command makes the
    // file.
    start({"openbox", "--startup", "touch " + started}, "openbox.log");
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline && ::access(started.c_str(), F_OK) != 0)
        std::this_thread::sleep_for(50ms);
    if (::access(started.c_str(), F_OK) != 0)
        throw std::runtime_error("openbox did not start (see " + folder + "/openbox.log)");
    // It publishes the screen's work area just after; a window opened before gets the least size.
    std::this_thread::sleep_for(500ms);
}

XSession::~XSession()
{
    // The programs first, the server last.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->stop();
}

std::vector<std::string> XSession::environment() const
{
    return withVariables({{"DISPLAY", name},
                          {"HOME", folder},
                          {"XDG_CONFIG_HOME", folder + "/.config"},
                          {"GSETTINGS_BACKEND", "keyfile"}});
}

// Started children are kept in the order they start, so the destructor stops later programs before
// the server they depend on.
ChildProcess& XSession::start(const std::vector<std::string>& argv, const std::string& logName)
{
    children.push_back(std::make_unique<ChildProcess>(argv, environment(), folder + "/" + logName));
    return *children.back();
}

ProgramResult XSession::run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
{
    return runProgram(argv, environment(), timeout);
}

std::string XSession::waitForWindow(const std::string& title, std::chrono::milliseconds timeout)
{
    // Asked again until it shows: a search can fail outright when a window goes while it looks.
    const auto deadline = Clock::now() + timeout;
    do {
        // Each search has 5 s of its own. Only the first matching window's id is returned, taken
        // from the first line of output.
        const ProgramResult found = run({"xdotool", "search", "--onlyvisible", "--name", title}, 5s);
        if (found.status == 0 && !found.output.empty())
            return found.output.substr(0, found.output.find('\n'));
        // The loop body runs at least once, so even a zero timeout makes one search.
        std::this_thread::sleep_for(100ms);
    } while (Clock::now() < deadline);
    return {};
}

bool XSession::windowGone(const std::string& title)
{
    // Any non-zero status counts as gone: xdotool search exits non-zero when no visible window
    // matches.
    return run({"xdotool", "search", "--onlyvisible", "--name", title}).status != 0;
}

void XSession::screenshot(const std::string& window, const std::string& path)
{
    // ImageMagick's import writes the given window, or the whole screen for "root", to the path,
    // in the format its extension names.
    const ProgramResult shot = run({"import", "-window", window, path}, 20s);
    if (shot.status != 0)
        throw std::runtime_error("import failed: " + shot.output);
}

} // namespace vorlane::studio::test
