// A display of the test's own for driving the studio's window: a virtual X server (Xvfb) on a free
// display number with a window manager (openbox), the programs started on it, and the X tools that
// act on it (xdotool for the pointer and keys, ImageMagick's import for screenshots). Everything it
// started is ended when it goes, whatever happened.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::studio::test {

using namespace std::chrono_literals;

class ChildProcess {
public:
    // Starts argv[0] (found on the PATH) with this environment; its output goes to logPath.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& logPath);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status once it ended within timeout; nothing while it still runs.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    // Asks it to end, and makes it after two seconds.
    void stop();
    pid_t id() const { return pid; }

private:
    pid_t pid = -1;
    std::optional<int> status;
};

struct ProgramResult {
    int status = -1; // -1 when it ran out of time and was ended
    std::string output;
};

class XSession {
public:
    // Folder: the session's home and logs. Scale: the display's pixels to a point, as the desktop's
    // settings give it to the programs (GNOME's scaling factor, read from the session's own
    // settings file, and the screen's dots per inch); the screen is that many times 1600 × 1000
    // pixels.
    explicit XSession(const std::string& folder, int scale = 1);
    ~XSession();

    const std::string& display() const { return name; }
    std::vector<std::string> environment() const;

    // Starts a program on the display for the session's length.
    ChildProcess& start(const std::vector<std::string>& argv, const std::string& logName);
    // Runs an X tool to its end.
    ProgramResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout = 10s);

    // The id of the first window whose name matches, waiting for it to show; empty when none did.
    std::string waitForWindow(const std::string& name, std::chrono::milliseconds timeout = 20s);
    bool windowGone(const std::string& name);
    // The window's picture as a PNG file (the whole screen when window is "root").
    void screenshot(const std::string& window, const std::string& path);

private:
    std::string folder;
    std::string name;
    std::vector<std::unique_ptr<ChildProcess>> children;
};

// Runs a program to its end within timeout, with its standard output captured.
ProgramResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeout);

} // namespace vorlane::studio::test
