// Runs a checked script against one effect instance and reports every step as one JSON line.
#pragma once

#include "assembly/host.h"
#include "model/instance.h"
#include "model/layer.h"
#include "script.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vorlane::sim {

class ControlPanel;
class JsonWriter;

struct RunOptions {
    std::string scriptFolder = "."; // where the script's input files are
    std::string outputFolder = "."; // where its "out" files go
};

class ScriptRunner {
public:
    ScriptRunner(Host& host, const Script& script, RunOptions options);
    ~ScriptRunner();

    // Starts from an instance that already exists (an opened project) instead of none.
    void adopt(Instance& instance);

    // Runs every step, writing one line per step. A failing step does not stop the script. True
    // when every step succeeded: carried out, and the effect's code 0.
    bool run(std::ostream& out);

    Instance* instance() { return instance_; }

    // What a step does; it writes its own fields after "step", "do" and "result".
    using StepAction = std::function<PF_Err(ScriptRunner&, const ScriptStep&, JsonWriter&)>;
    static std::map<std::string, StepAction>& actions();

    // For the steps.
    Host& host() { return host_; }
    // The instance, or a StepError that says why there is none.
    Instance& requireInstance();
    void explainMissingInstance(std::string why);
    ControlPanel& panel();
    Layer& inputLayer() { return inputLayer_; }
    // Writes a file a step names under the output folder; nothing is written outside it.
    void writeOutput(const std::string& name, const std::vector<uint8_t>& bytes) const;
    void replaceInstance(Instance* instance);

private:
    Host& host_;
    const Script& script;
    RunOptions options;
    Layer inputLayer_;
    Instance* instance_ = nullptr;
    std::string missingInstance = "apply the effect first";
    std::shared_ptr<ControlPanel> controls;
};

// The steps that act on the panel: the effect's control (click, drag, cursor, draw) and the host's
// own controls (slide, wheel, type, toggle, reset).
void addPanelActions(std::map<std::string, ScriptRunner::StepAction>& actions);

// The error a step reports when it cannot be carried out (no instance yet, a value that does not
// fit); the step's line carries it as "error".
struct StepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace vorlane::sim
