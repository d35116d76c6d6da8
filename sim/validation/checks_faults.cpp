// Level 4: every host call of a session made to fail in turn; the effect returns a code or carries
// on, and nothing leaks or crashes.
#include "assembly/host.h"
#include "clean_shutdown.h"
#include "scenarios.h"
#include "validation.h"

#include <dlfcn.h>

#include <map>

namespace vorlane::sim {

namespace {

constexpr long kInjectedCode = 7777;

struct InjectionPoint {
    std::string call;
    int nth;
};

std::vector<InjectionPoint> injectionPoints(const std::string& modulePath, const Scenario& scenario)
{
    Host host(modulePath);
    Instance* instance = scenario.prepare(host);
    host.log().clear();
    scenario.run(host, instance);
    std::map<std::string, int> seen;
    std::vector<InjectionPoint> points;
    for (const HostCall& call : host.log().calls())
        if (call.failable)
            points.push_back({call.name, ++seen[call.name]});
    return points;
}

// Keeps the module loaded while the sweep makes a fresh host per injection point, so that each host
// finds it loaded instead of loading and unloading it thousands of times.
class ModulePin {
public:
    explicit ModulePin(const std::string& path) : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~ModulePin()
    {
        if (handle != nullptr)
            dlclose(handle);
    }
    ModulePin(const ModulePin&) = delete;
    ModulePin& operator=(const ModulePin&) = delete;

private:
    void* handle;
};

// Makes each host call of the scenario fail in turn, each time in a fresh host, and requires the
// host to shut down clean after it.
void everyFailingCallSurvived(const Scenario& scenario, CheckContext& context)
{
    const ModulePin pin(context.options.modulePath);
    const auto points = injectionPoints(context.options.modulePath, scenario);
    for (const InjectionPoint& point : points) {
        Host host(context.options.modulePath);
        Instance* instance = scenario.prepare(host);
        host.faults().failCall(point.call, point.nth, kInjectedCode);
        scenario.run(host, instance);
        host.faults().clear();
        requireCleanShutdown(host, point.call + " #" + std::to_string(point.nth) + ": ");
    }
    context.figures = std::to_string(points.size()) + " injection points";
}

} // namespace

std::vector<Check> faultInjectionChecks()
{
    std::vector<Check> checks;
    for (const Scenario& scenario : sessionScenarios())
        checks.push_back({4, "every failing host call survived: " + scenario.name, false,
                          [scenario](CheckContext& context) { everyFailingCallSurvived(scenario, context); }});
    return checks;
}

} // namespace vorlane::sim
