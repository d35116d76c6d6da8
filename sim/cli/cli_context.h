// What every vorlane-sim command shares: the module to load, exit codes, input errors and the
// progress bar.
#pragma once

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>

namespace vorlane::sim {
class Instance;
struct ProjectScene;
} // namespace vorlane::sim

namespace vorlane::sim::cli {

enum ExitCode { kSuccess = 0, kEffectOrHostFailed = 1, kUsageOrInputError = 2 };

// Bad input from the user: a malformed file, an impossible size, a missing image. Exit status 2.
struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CliContext {
    std::string modulePath;
    int exitCode = kSuccess;
};

// A bar on standard error while long work runs, only when standard error is a terminal.
class ProgressBar {
public:
    ProgressBar(std::string label, int total);
    ~ProgressBar();
    void advance(int done);

private:
    std::string label;
    int total;
    bool shown;
    int lastWidth = -1;
};

// Saves the instance as a project file with its scene; a path that cannot take it (a folder, a
// device, a read-only file, a missing folder) is an input error.
void saveProjectFile(Instance& instance, const std::string& path, const ProjectScene& scene);

// Each command adds itself to the application.
void addAboutCommand(CLI::App& app, CliContext& context);
void addDescribeCommand(CLI::App& app, CliContext& context);
void addRenderCommand(CLI::App& app, CliContext& context);
void addSaveCommand(CLI::App& app, CliContext& context);
void addPanelCommand(CLI::App& app, CliContext& context);
void addDemoCommand(CLI::App& app, CliContext& context);
void addRunCommand(CLI::App& app, CliContext& context);
void addValidateCommand(CLI::App& app, CliContext& context);
void addFrei0rCommand(CLI::App& app, CliContext& context);

} // namespace vorlane::sim::cli
