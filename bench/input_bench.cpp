// Reading hostile files of the largest size allowed (16 MiB), in their worst shape: an object of
// empty objects, which the reader builds until a bound refuses the file; beside a script of the same
// size whose one long string is the least work a parser can do on it.
#include "bench_registry.h"
#include "bench_table.h"

#include "assembly/host.h"
#include "files/input_limits.h"
#include "model/apply_effect.h"
#include "project_file.h"
#include "script.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace vorlane::bench {

namespace {

// A file as large as allowed: before, then elements (the i-th made by element(i)) comma-separated,
// then after.
std::string largest(const std::string& before, const std::function<std::string(size_t)>& element,
                    const std::string& after)
{
    std::string text = before + element(0);
    for (size_t i = 1;; ++i) {
        const std::string next = element(i);
        if (text.size() + 1 + next.size() + after.size() > sim::kMaxInputFileBytes)
            return text + after;
        text += "," + next;
    }
}

std::string emptyObjectMember(size_t i)
{
    return "\"k" + std::to_string(i) + "\":{}";
}

// The effect's project with its "effect_version" an object of empty objects.
std::string largestProject()
{
    sim::Host host(VORLANE_MODULE_PATH);
    nlohmann::json project = nlohmann::json::parse(sim::projectJson(*sim::applyEffect(host).instance));
    project["effect_version"] = "the value";
    const std::string text = project.dump();
    const std::string marker = "\"the value\"";
    const size_t at = text.find(marker);
    return largest(text.substr(0, at) + "{", emptyObjectMember, "}" + text.substr(at + marker.size()));
}

void readScript(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        try {
            sim::parseScript(text);
            state.SkipWithError("a script of 16 MiB was read");
        } catch (const sim::ScriptError&) {
        }
    }
}

void readProject(benchmark::State& state, const std::string& text)
{
    sim::Host host(VORLANE_MODULE_PATH);
    for (auto _ : state) {
        try {
            sim::openProjectText(host, text);
            state.SkipWithError("a project of 16 MiB was opened");
        } catch (const sim::ProjectError&) {
        }
    }
}

} // namespace

void registerInputBenchmarks()
{
    const std::string oneString = largest(
        "{\"steps\": [], \"fps\": \"", [](size_t) { return "v"; }, "\"}");
    const std::string script = largest("{\"steps\": [], \"fps\": {", emptyObjectMember, "}}");
    const std::string project = largestProject();
    // The one string takes about a tenth of a second on the machine of the README's table: fifteen
    // times that is within the two seconds in which any file is to be answered.
    const Goal withinTwoSeconds = Goal::timesAtMost(15, {"input/string"});
    addBenchmark("input/string", "script of 16 MiB: one string", Goal::baseline(),
                 [oneString](benchmark::State& state) { readScript(state, oneString); });
    addBenchmark("input/script", "script of 16 MiB: object of empty objects", withinTwoSeconds,
                 [script](benchmark::State& state) { readScript(state, script); });
    addBenchmark("input/project", "project of 16 MiB: object of empty objects", withinTwoSeconds,
                 [project](benchmark::State& state) { readProject(state, project); });
}

} // namespace vorlane::bench
