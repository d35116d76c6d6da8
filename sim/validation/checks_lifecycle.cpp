// Level 3: instances and the module come and go in any number and order; commands out of order
// give a clean code instead of a crash.
#include "application.h"
#include "control_panel.h"
#include "host.h"
#include "scenarios.h"
#include "validation.h"

#include <random>

namespace vorlane::sim {

namespace {

constexpr int kInstances = 24;
constexpr int kLoads = 8;

void requireClean(Host& host)
{
    host.shutdown();
    const auto problems = host.problems();
    require(problems.empty(), problems.empty() ? "" : problems.front());
    require(host.handles().liveCount() == 0,
            std::to_string(host.handles().liveCount()) + " handle(s) left after the module's setdown");
}

// A host with global setup done and one declared instance without sequence data.
Instance& declaredInstance(Host& host)
{
    host.globalSetup();
    Instance& instance = host.addInstance();
    instance.paramsSetup();
    return instance;
}

} // namespace

void addLifeCycleChecks(std::vector<Check>& checks)
{
    checks.push_back({3, "many instances created and destroyed", false, [](CheckContext& context) {
                          Host host(context.options.modulePath);
                          std::vector<Instance*> instances;
                          for (int i = 0; i < kInstances; ++i)
                              instances.push_back(&applyForCheck(host));
                          std::shuffle(instances.begin(), instances.end(), std::mt19937(context.seed));
                          for (Instance* instance : instances)
                              host.removeInstance(*instance);
                          require(host.handles().liveCount() == 1, "only the global data should be left, not " +
                                                                      std::to_string(host.handles().liveCount()) +
                                                                      " handles");
                          requireClean(host);
                          context.figures = std::to_string(kInstances) + " instances";
                      }});
    checks.push_back({3, "module loaded and unloaded repeatedly", false, [](CheckContext& context) {
                          for (int i = 0; i < kLoads; ++i) {
                              Host host(context.options.modulePath);
                              Instance& instance = applyForCheck(host);
                              ControlPanel(instance).draw(PanelArea::Control);
                              requireClean(host);
                          }
                          context.figures = std::to_string(kLoads) + " loads";
                      }});

    struct OutOfOrder {
        const char* name;
        std::function<CommandOutcome(Host&)> command;
        bool mustFail;
    };
    const std::vector<OutOfOrder> outOfOrder = {
        {"Render before Sequence setup",
         [](Host& host) {
             Instance& instance = declaredInstance(host);
             Layer input = makeDefaultLayer(8, 8), output(8, 8);
             return instance.render(0.0, input, output);
         },
         false},
        {"Event before Sequence setup",
         [](Host& host) {
             Instance& instance = declaredInstance(host);
             ControlPanel panel(instance);
             panel.draw(PanelArea::Control);
             return panel.click(PanelArea::Control, 200, 90, 1, true).outcome;
         },
         false},
        {"double Sequence setdown",
         [](Host& host) {
             Instance& instance = applyForCheck(host);
             instance.sequenceSetdown();
             return instance.sequenceSetdown();
         },
         false},
        {"Update parameters UI without sequence data",
         [](Host& host) { return declaredInstance(host).updateParamsUI(); }, true},
        {"Sequence flatten without sequence data",
         [](Host& host) {
             std::optional<std::vector<uint8_t>> flat;
             return declaredInstance(host).sequenceFlatten(flat);
         },
         false},
        {"double Global setdown",
         [](Host& host) {
             host.globalSetup();
             host.globalSetdown();
             return host.globalSetdown();
         },
         false},
        {"commands the effect does not handle",
         [](Host& host) {
             Instance& instance = applyForCheck(host);
             for (PF_Cmd cmd : {2, 9, 10, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 99})
                 if (const CommandOutcome outcome = instance.command(cmd); outcome.code != PF_Err_NONE)
                     return outcome;
             return CommandOutcome{};
         },
         false},
    };
    for (const OutOfOrder& c : outOfOrder)
        checks.push_back({3, std::string("out of order: ") + c.name, false, [c](CheckContext& context) {
                              Host host(context.options.modulePath);
                              const CommandOutcome outcome = c.command(host);
                              if (c.mustFail)
                                  require(outcome.code != PF_Err_NONE, "the command claimed success");
                              context.figures = "code " + std::to_string(outcome.code);
                              requireClean(host);
                          }});
}

} // namespace vorlane::sim
