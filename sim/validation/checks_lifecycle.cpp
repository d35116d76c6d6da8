// Level 3: instances and the module come and go in any number and order; commands out of order
// give a clean code instead of a crash.
#include "assembly/host.h"
#include "clean_shutdown.h"
#include "model/apply_effect.h"
#include "panel/control_panel.h"
#include "scenarios.h"
#include "validation.h"

#include <random>

namespace vorlane::sim {

namespace {

// Sizes for the two stress checks, also written into their figures.
constexpr int kInstances = 24;
constexpr int kLoads = 8;

void manyInstances(CheckContext& context)
{
    Host host(context.options.modulePath);
    std::vector<Instance*> instances;
    for (int i = 0; i < kInstances; ++i)
        instances.push_back(&applyForCheck(host));
    // The removal order is shuffled with the check's seed, so instances go in an order other than
    // the one they came in, and a failing order can be repeated from the same seed.
    std::shuffle(instances.begin(), instances.end(), std::mt19937(context.seed));
    for (Instance* instance : instances)
        host.removeInstance(*instance);
    // After every instance is removed, exactly one handle may remain, which the message names as
    // the global data. A second one means something outlived its instance.
    require(host.handles().liveCount() == 1,
            "only the global data should be left, not " + std::to_string(host.handles().liveCount()) + " handles");
    requireCleanShutdown(host);
    context.figures = std::to_string(kInstances) + " instances";
}

void repeatedLoading(CheckContext& context)
{
    for (int i = 0; i < kLoads; ++i) {
        // A fresh host on each of the eight rounds, each required to shut down clean, so whatever
        // one load leaves behind shows up before the next.
        Host host(context.options.modulePath);
        Instance& instance = applyForCheck(host);
        // Drawing the control area puts the panel's own host use into every load before it is shut
        // down.
        ControlPanel(instance).draw(PanelArea::Control);
        requireCleanShutdown(host);
    }
    context.figures = std::to_string(kLoads) + " loads";
}

// A host with global setup done and one declared instance without sequence data.
Instance& declaredInstance(Host& host)
{
    // Only global and parameter setup are done, so the instance is missing the sequence data that
    // the commands below expect.
    host.globalSetup();
    Instance& instance = host.addInstance();
    instance.paramsSetup();
    return instance;
}

CommandOutcome renderBeforeSequenceSetup(Host& host)
{
    Instance& instance = declaredInstance(host);
    Layer input = makeDefaultLayer(8, 8), output(8, 8);
    return instance.render(0.0, input, output);
}

CommandOutcome eventBeforeSequenceSetup(Host& host)
{
    Instance& instance = declaredInstance(host);
    ControlPanel panel(instance);
    panel.draw(PanelArea::Control);
    return panel.click(PanelArea::Control, 200, 90, 1, true).outcome;
}

CommandOutcome doubleSequenceSetdown(Host& host)
{
    Instance& instance = applyForCheck(host);
    // The first setdown is the ordinary one; only the second one's outcome is returned and judged.
    instance.sequenceSetdown();
    return instance.sequenceSetdown();
}

CommandOutcome updateParamsUIWithoutSequenceData(Host& host)
{
    // The one case built with mustFail set: its outcome must be an error, not success.
    return declaredInstance(host).updateParamsUI();
}

CommandOutcome flattenWithoutSequenceData(Host& host)
{
    // The flattened data starts empty, and only the returned code is judged, never what lands in
    // it.
    std::optional<std::vector<uint8_t>> flat;
    return declaredInstance(host).sequenceFlatten(flat);
}

CommandOutcome doubleGlobalSetdown(Host& host)
{
    host.globalSetup();
    host.globalSetdown();
    return host.globalSetdown();
}

CommandOutcome unhandledCommands(Host& host)
{
    Instance& instance = applyForCheck(host);
    // Each listed command is sent in turn. The first one answering with anything but no error is
    // returned and the rest are skipped. If all succeed, a value-initialised outcome is returned.
    for (PF_Cmd cmd : {2, 9, 10, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 99})
        if (const CommandOutcome outcome = instance.command(cmd); outcome.code != PF_Err_NONE)
            return outcome;
    return CommandOutcome{};
}

// A command out of order ends with a code (an error where `mustFail`), and the host shuts down clean.
void outOfOrder(CommandOutcome (*command)(Host&), bool mustFail, CheckContext& context)
{
    Host host(context.options.modulePath);
    const CommandOutcome outcome = command(host);
    // Any code passes unless mustFail is set, and the code is written into the figures either way.
    if (mustFail)
        require(outcome.code != PF_Err_NONE, "the command claimed success");
    context.figures = "code " + std::to_string(outcome.code);
    // Clean shutdown is required even after a command that returned an error.
    requireCleanShutdown(host);
}

Check outOfOrderCheck(const char* name, CommandOutcome (*command)(Host&), bool mustFail)
{
    // The lambda captures the command and the flag by value, so the returned check can run long
    // after this call.
    return {3, std::string("out of order: ") + name, false,
            [command, mustFail](CheckContext& context) { outOfOrder(command, mustFail, context); }};
}

} // namespace

std::vector<Check> lifeCycleChecks()
{
    // Two stress checks, then seven out-of-order commands, all at level 3.
    return {
        {3, "many instances created and destroyed", false, manyInstances},
        {3, "module loaded and unloaded repeatedly", false, repeatedLoading},
        outOfOrderCheck("Render before Sequence setup", renderBeforeSequenceSetup, false),
        outOfOrderCheck("Event before Sequence setup", eventBeforeSequenceSetup, false),
        outOfOrderCheck("double Sequence setdown", doubleSequenceSetdown, false),
        outOfOrderCheck("Update parameters UI without sequence data", updateParamsUIWithoutSequenceData, true),
        outOfOrderCheck("Sequence flatten without sequence data", flattenWithoutSequenceData, false),
        outOfOrderCheck("double Global setdown", doubleGlobalSetdown, false),
        outOfOrderCheck("commands the effect does not handle", unhandledCommands, false),
    };
}

} // namespace vorlane::sim
