// Scripts run through the scripting library as `vorlane-sim run` runs them: gestures whose drags
// carry the continuation words from event to event, and every step after an apply that failed.
#include "script.h"
#include "script_runner.h"
#include "sim_fixture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <sstream>

namespace vorlane::sim::test {
namespace {

using Json = nlohmann::json;

struct ScriptRun {
    std::vector<Json> lines;
    bool succeeded = false;
};

ScriptRun runScript(Host& host, const std::string& text)
{
    const Script script = parseScript(text);
    ScriptRunner runner(host, script, RunOptions{});
    std::ostringstream out;
    ScriptRun run;
    run.succeeded = runner.run(out);
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(Json::parse(line));
    return run;
}

// The stop count and its triplets, as a dump step lists them (parameters 8 to 104).
Json gradientOf(const Json& dump)
{
    Json gradient = Json::array();
    for (const Json& param : dump.at("params"))
        if (param.at("index") >= 8 && param.at("index") <= 104)
            gradient.push_back(param.at("value"));
    return gradient;
}

std::vector<double> positionsOf(const Json& dump)
{
    const Json gradient = gradientOf(dump);
    std::vector<double> positions;
    for (int t = 0; t < gradient.at(0).get<int>(); ++t)
        positions.push_back(gradient.at(static_cast<size_t>(3 + 3 * t)).get<double>());
    return positions;
}

// A drag that adds or removes a stop lets go of the grabbed handle: every later event of the gesture,
// the final drag included, reaches no component and changes nothing. The handle of a stop at
// position p spans x = 378p + 6 to 378p + 18 of the control area, rows 82 to 99; a drag more than 50
// pixels above or below the handle's top edge removes its stop.
TEST(ScriptGestures, OnceTheStopsChangeTheRestOfTheGestureReachesNothing)
{
    struct Case {
        const char* name;
        const char* stops;             // "set" steps for the count and the positions
        const char* gesture;           // the click and the drags; the step that changes the stops comes first
        const char* after;             // the drags after it, the last one final
        std::vector<double> positions; // at the end
    };
    const Case cases[] = {
        {"the grabbed stop dragged away, then dragged back where another stop was",
         R"({"do": "set", "index": 8, "value": 2}, {"do": "set", "index": 11, "value": 0.25},
            {"do": "set", "index": 14, "value": 1})",
         R"({"do": "click", "x": 103, "y": 90}, {"do": "drag", "x": 103, "y": 133})",
         R"({"do": "drag", "x": 103, "y": 133, "last": true})",
         {1.0}},
        {"the middle of three stops dragged away, then the pointer over the others",
         R"({"do": "set", "index": 8, "value": 3}, {"do": "set", "index": 11, "value": 0},
            {"do": "set", "index": 14, "value": 0.5}, {"do": "set", "index": 17, "value": 1})",
         R"({"do": "click", "x": 200, "y": 90}, {"do": "drag", "x": 200, "y": 20})",
         R"({"do": "drag", "x": 12, "y": 90}, {"do": "drag", "x": 390, "y": 90},
            {"do": "drag", "x": 300, "y": 200, "last": true})",
         {0.0, 1.0}},
        {"a stop added by the press on the empty handle row, then drags over it and the others",
         R"({"do": "set", "index": 8, "value": 2}, {"do": "set", "index": 11, "value": 0},
            {"do": "set", "index": 14, "value": 1})",
         R"({"do": "click", "x": 200, "y": 90})",
         R"({"do": "drag", "x": 200, "y": 90}, {"do": "drag", "x": 12, "y": 90},
            {"do": "drag", "x": 200, "y": 20}, {"do": "drag", "x": 250, "y": 90, "last": true})",
         {0.0, 188.0 / 378.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = loadHost();
        const ScriptRun run =
            runScript(*host, std::string(R"({"steps": [{"do": "apply"}, )") + c.stops + ", " + c.gesture +
                                 R"(, {"do": "dump"}, )" + c.after + R"(, {"do": "dump"}]})");
        ASSERT_TRUE(run.succeeded);
        const auto changedAt =
            std::find_if(run.lines.begin(), run.lines.end(), [](const Json& line) { return line.at("do") == "dump"; });
        ASSERT_NE(changedAt, run.lines.end());
        const Json& changing = *(changedAt - 1);
        EXPECT_EQ(changing.at("grabbed"), -1) << changing.dump();
        for (auto line = changedAt + 1; line + 1 != run.lines.end(); ++line) {
            SCOPED_TRACE(line->dump());
            EXPECT_EQ(line->at("grabbed"), -1);
            EXPECT_EQ(line->at("evt_out_flags"), 0) << "no component reached";
        }
        EXPECT_EQ(gradientOf(run.lines.back()), gradientOf(*changedAt));
        const std::vector<double> positions = positionsOf(run.lines.back());
        ASSERT_EQ(positions.size(), c.positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_DOUBLE_EQ(positions[i], c.positions[i]) << "stop " << i;
        expectCleanShutdown(*host);
    }
}

// The panel's own controls as steps, one after the other on one instance: each line tells the
// parameter's value afterwards, a typed number the valid range held says so, and a step that changed
// nothing says why.
TEST(ScriptPanelSteps, EachStepReportsTheValueItLeftOrWhyItChangedNothing)
{
    const Json noClamp = nullptr;
    const struct {
        const char* step;
        Json value; // what the line's "value" holds afterwards; null when it has none
        const char* error;
        Json clamped; // the line's "clamped", null when it has none
    } cases[] = {
        {R"({"do": "slide", "index": 1, "pixels": 60})", 0.8, "", noClamp},
        {R"({"do": "slide", "index": 1, "pixels": 40, "fine": true})", 0.82, "", noClamp},
        {R"({"do": "slide", "index": 2, "pixels": 300})", 100.0, "", noClamp},
        {R"({"do": "slide", "index": 2, "pixels": -60})", 70.0, "", noClamp},
        {R"({"do": "wheel", "index": 2, "notches": 2})", 71.0, "", noClamp},
        {R"({"do": "wheel", "index": 1, "notches": -1, "fine": true})", 0.8195, "", noClamp},
        {R"({"do": "type", "index": 3, "text": "12.6"})", 13, "", noClamp},
        {R"({"do": "wheel", "index": 3, "notches": 3, "fine": true})", 16, "", noClamp},
        {R"({"do": "type", "index": 1, "text": "-3"})", 0.0, "", Json{{"from", -3}, {"to", 0}}},
        {R"({"do": "type", "index": 2, "text": "250*2"})", 100.0, "", Json{{"from", 500}, {"to", 100}}},
        {R"({"do": "type", "index": 1, "text": "2,5"})", nullptr, "Frequency: \"2,5\" is not a number", noClamp},
        {R"({"do": "type", "index": 1, "text": ""})", nullptr, "Frequency: no number was typed", noClamp},
        {R"({"do": "type", "index": 2, "text": "(1+2"})", nullptr, "Amplitude: \"(1+2\" is not a number", noClamp},
        {R"({"do": "type", "index": 5, "text": "8"})", nullptr, "no row for \"Loop time (sec)\" (parameter 5)",
         noClamp},
        {R"({"do": "toggle", "index": 4})", true, "", noClamp},
        {R"({"do": "type", "index": 5, "text": "1e9"})", 100000000.0, "", Json{{"from", 1e9}, {"to", 1e8}}},
        {R"({"do": "toggle", "index": 1})", nullptr, "\"Frequency\" (parameter 1) has no checkbox in the panel",
         noClamp},
        {R"({"do": "slide", "index": 4, "pixels": 3})", nullptr, "\"Loop\" (parameter 4) has no number field", noClamp},
        {R"({"do": "wheel", "index": 4, "notches": 1})", nullptr, "\"Loop\" (parameter 4) has no number field",
         noClamp},
        {R"({"do": "type", "index": 2, "text": "33"})", 33.0, "", noClamp},
        {R"({"do": "reset", "index": 2})", nullptr, "", noClamp},
    };
    std::string steps = R"({"do": "apply"})";
    for (const auto& c : cases)
        steps += std::string(", ") + c.step;
    auto host = loadHost();
    const ScriptRun run = runScript(*host, R"({"steps": [)" + steps + R"(, {"do": "dump"}, {"do": "reset"},
        {"do": "dump"}]})");
    ASSERT_EQ(run.lines.size(), std::size(cases) + 4);
    EXPECT_FALSE(run.succeeded) << "some steps failed";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Json& line = run.lines[i + 1];
        SCOPED_TRACE(std::string(cases[i].step) + " gave " + line.dump());
        if (*cases[i].error != '\0') {
            EXPECT_TRUE(line.at("result").is_null());
            EXPECT_FALSE(line.contains("value"));
            EXPECT_NE(line.at("error").get<std::string>().find(cases[i].error), std::string::npos);
        } else {
            EXPECT_EQ(line.at("result"), 0);
            EXPECT_FALSE(line.contains("error"));
            if (cases[i].value.is_number())
                EXPECT_NEAR(line.at("value").get<double>(), cases[i].value.get<double>(), 1e-9);
            else if (!cases[i].value.is_null())
                EXPECT_EQ(line.at("value"), cases[i].value);
        }
        if (cases[i].clamped.is_null())
            EXPECT_FALSE(line.contains("clamped"));
        else
            EXPECT_EQ(line.at("clamped"), cases[i].clamped);
    }
    // The values the steps left, then every parameter back to the value it was declared with.
    const auto valueIn = [](const Json& dump, int index) { return dump.at("params").at(index - 1).at("value"); };
    const Json& changed = run.lines[std::size(cases) + 1];
    const Json& reset = run.lines.back();
    EXPECT_NEAR(valueIn(changed, 1).get<double>(), 0.0, 1e-12);
    EXPECT_EQ(valueIn(changed, 2), 100) << "its row's own reset";
    EXPECT_EQ(valueIn(changed, 4), true);
    for (const auto& [index, declared] : std::map<int, Json>{{1, 0.5}, {2, 100}, {3, 10}, {4, false}, {5, 5}})
        EXPECT_EQ(valueIn(reset, index), declared) << "parameter " << index;
    expectCleanShutdown(*host);
}

// Every failable host call of applying the effect made to fail in turn, and every suite it acquires
// refused, each followed by every kind of step: when the apply fails the host has removed the
// half-made instance, so each later step says there is no instance; when the effect carries on, the
// steps work. Either way nothing crashes and nothing is left behind.
TEST(ScriptAfterFailedApply, LaterStepsReportNoInstanceAndNothingLeaks)
{
    auto pin = loadHost(); // keeps the module loaded while each fault gets a fresh host
    pin->log().clear();
    ASSERT_EQ(applyEffect(*pin).failure(), nullptr);
    std::vector<std::string> faults;
    std::map<std::string, int> seen;
    std::set<std::string> suites;
    for (const HostCall& call : pin->log().calls()) {
        if (call.failable)
            faults.push_back(
                Json({{"do", "fail"}, {"call", call.name}, {"nth", ++seen[call.name]}, {"code", -1}}).dump());
        if (call.name == "SPBasicSuite/AcquireSuite" && suites.insert(call.arguments).second) {
            const auto v = call.arguments.rfind(" v"); // "NAME vVERSION"
            faults.push_back(Json({{"do", "refuse"},
                                   {"suite", call.arguments.substr(0, v)},
                                   {"version", std::stol(call.arguments.substr(v + 2))}})
                                 .dump());
        }
    }

    const std::string laterSteps = R"({"do": "render"}, {"do": "draw"}, {"do": "click", "x": 12, "y": 90},
        {"do": "drag", "x": 60, "y": 90, "last": true}, {"do": "flatten"}, {"do": "reload"}, {"do": "dump"},
        {"do": "set", "index": 1, "value": 2})";
    int failedApplies = 0;
    for (const std::string& fault : faults) {
        SCOPED_TRACE(fault);
        auto host = loadHost();
        const ScriptRun run = runScript(*host, R"({"layer": {"width": 8, "height": 8}, "steps": [)" + fault +
                                                   R"(, {"do": "apply"}, )" + laterSteps + "]}");
        ASSERT_EQ(run.lines.size(), 10u);
        const Json& apply = run.lines[1];
        const bool applied = apply.at("result") == 0;
        failedApplies += applied ? 0 : 1;
        EXPECT_EQ(apply.contains("failed"), !applied) << apply.dump();
        if (!applied)
            EXPECT_FALSE(run.succeeded);
        for (size_t i = 2; i < run.lines.size(); ++i) {
            const Json& line = run.lines[i];
            SCOPED_TRACE(line.dump());
            if (applied) {
                EXPECT_FALSE(line.contains("error"));
            } else {
                EXPECT_TRUE(line.at("result").is_null());
                EXPECT_NE(line.at("error").get<std::string>().find("there is no instance: applying the effect failed"),
                          std::string::npos);
            }
        }
        EXPECT_TRUE(host->instances().empty() || applied);
        expectCleanShutdown(*host);
    }
    EXPECT_GT(failedApplies, 0);
}

} // namespace
} // namespace vorlane::sim::test
