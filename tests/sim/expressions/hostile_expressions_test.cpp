// Expressions that try to hold the host: whatever they call, the evaluation ends soon after its
// time limit, and the host uses the parameter's static value, says which parameter failed and turns
// the expression off until its text changes. The expressions of one evaluation share a budget, so
// that many of them together cannot hold the host either.

#include "streams/expression_chain.h"

#include "streams/host_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vorlane::sim::test {
namespace {

struct HostileCase {
    const char* name;
    std::string text;
    const char* message; // what the failure says, after the parameter's name; "a|b": either
};

std::string manyA(int count)
{
    return std::string(static_cast<std::size_t>(count), 'a');
}

const HostileCase kHostileCases[] = {
    // Built-ins that loop over a huge length without running bytecode.
    {"ReverseOfAHugeLength", "Array.prototype.reverse.call({length: 4294967295})", "execution timeout"},
    {"IndexOfInAHugeLength", "Array.prototype.indexOf.call({length: 2147483647}, 1)", "execution timeout"},
    {"SortOfAHugeLength", "Array.prototype.sort.call({length: 2147483647})", "execution timeout"},
    {"SpliceOfAHugeLength", "Array.prototype.splice.call({length: 2147483647}, 0, 0, 1)", "execution timeout"},
    {"JoinsOfAHugeLengthCaught", "for (;;) { try { Array.prototype.join.call({length: 4294967295}); } catch (e) {} }",
     "execution timeout"},
    {"StringifyOfAHugeArrayCaught", "for (;;) { try { JSON.stringify(new Array(4294967295)); } catch (e) {} }",
     "execution timeout"},
    // Loops whose every turn is one long built-in call.
    {"JoinInALoop", "while (true) { new Array(1000000).join('x') }", "execution timeout"},
    {"RepeatInALoop", "for (;;) { 'x'.repeat(30000000); }", "execution timeout"},
    {"LongStringComparisons", "var a = 'x'.repeat(20000000), b = a + 'y'; for (;;) { a < b; }", "execution timeout"},
    // Backtracking and quadratic searches.
    {"BacktrackingRegExp", "/(a+)+$/.test('" + manyA(67) + "!')", "execution timeout"},
    {"BacktrackingRegExpCaught", "for (;;) { try { /(a+)+$/.test('" + manyA(67) + "!'); } catch (e) {} }",
     "execution timeout"},
    {"QuadraticIndexOf", "var h = 'a'.repeat(20000000); h.indexOf('a'.repeat(10000000) + 'b')", "execution timeout"},
    {"QuadraticSplit", "var h = 'a'.repeat(20000000); h.split('a'.repeat(10000000) + 'b')", "execution timeout"},
    {"QuadraticReplace", "var h = 'a'.repeat(20000000); h.replace('a'.repeat(10000000) + 'b', '')",
     "execution timeout"},
    // Recursion that catches its own stack overflow, and growth up to the memory limit.
    {"RecursionThatCatchesItsOverflow", "function f() { try { f(); } catch (e) { f(); } } f()", "execution timeout"},
    {"GrowthInALoop", "var a = []; while (true) { a.push(new Array(100000).join('x')); }", "execution timeout"},
    // On a slow build (a sanitizer's) the deadline may come before the memory limit.
    {"GrowthToTheMemoryLimit", "var a = []; while (true) { a.push('x'.repeat(1000000) + a.length); }",
     "alloc failed|execution timeout"},
    {"HugeAllocation", "new ArrayBuffer(2000000000)", "alloc failed"},
};

void PrintTo(const HostileCase& hostile, std::ostream* out)
{
    *out << hostile.name;
}

class HostileExpression : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileExpression, EndsSoonAfterTheLimitWithTheStaticValueAndAMessage)
{
    const HostileCase& hostile = GetParam();
    ParamStreams streams;
    PF_ParamDef intermediate{};
    intermediate.param_type = PF_Param_FLOAT_SLIDER;
    std::strcpy(intermediate.name, "Intermediate");
    intermediate.u.fs_d.valid_min = -100;
    intermediate.u.fs_d.valid_max = 100;
    intermediate.u.fs_d.value = 12.5;
    ASSERT_EQ(streams.add(intermediate), PF_Err_NONE);
    ParamStream& stream = streams.at(1);
    stream.hasExpression = true;
    stream.expressionEnabled = true;
    stream.expression = hostile.text;
    ExpressionChain chain(streams, 1);

    const auto started = std::chrono::steady_clock::now();
    const PF_ParamDef value = chain.valueAt(1, 0);
    const auto elapsed = std::chrono::steady_clock::now() - started;

    // The limit is 500 ms; this bound is generous so that a busy machine does not fail it.
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    EXPECT_EQ(value.u.fs_d.value, 12.5);
    const std::vector<std::string> errors = chain.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("parameter 1 \"Intermediate\""), std::string::npos) << errors[0];
    const std::string expected = hostile.message;
    bool said = false;
    for (size_t from = 0; from <= expected.size();) {
        const size_t bar = std::min(expected.find('|', from), expected.size());
        said = said || errors[0].find(expected.substr(from, bar - from)) != std::string::npos;
        from = bar + 1;
    }
    EXPECT_TRUE(said) << errors[0] << " does not say " << expected;

    // Turned off: not run again nor said again, and its text kept.
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(chain.valueAt(1, 0).u.fs_d.value, 12.5);
    if (elapsed > std::chrono::milliseconds(100)) // a runaway that ran to its limit, not one refused at once
        EXPECT_LT((std::chrono::steady_clock::now() - again) * 10, elapsed) << "it ran again";
    EXPECT_TRUE(chain.takeErrors().empty());
    EXPECT_EQ(stream.expression, hostile.text);

    // The engine goes on working, and an edited expression runs again.
    stream.expression = "value * 2";
    EXPECT_EQ(chain.valueAt(1, 0).u.fs_d.value, 25.0);
    EXPECT_TRUE(chain.takeErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileExpression, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// Short limits, so that runaway expressions cost little here: an expression may run 20 ms, the
// expressions of one evaluation 30 ms together.
constexpr ExpressionLimits kShortLimits{std::chrono::milliseconds(20), std::chrono::milliseconds(30)};
const char* const kLoop = "for (;;) {}";

// Parameters 1 to n, each a slider whose static value is its index, named "P1", "P2", ..., with the
// expression given where one is not empty.
ParamStreams parametersWith(const std::vector<std::string>& texts)
{
    ParamStreams streams;
    for (size_t i = 0; i < texts.size(); ++i) {
        PF_ParamDef def{};
        def.param_type = PF_Param_FLOAT_SLIDER;
        std::snprintf(def.name, sizeof def.name, "P%zu", i + 1);
        def.u.fs_d.valid_min = -1000;
        def.u.fs_d.valid_max = 1000;
        def.u.fs_d.value = static_cast<double>(i + 1);
        EXPECT_EQ(streams.add(def), PF_Err_NONE);
        ParamStream& stream = streams.at(static_cast<int>(i + 1));
        stream.hasExpression = !texts[i].empty();
        stream.expressionEnabled = true;
        stream.expression = texts[i];
    }
    return streams;
}

std::vector<std::string> turnedOffIn(const std::vector<std::string>& messages)
{
    std::vector<std::string> turnedOff;
    for (const std::string& message : messages)
        if (message.find("turned off") != std::string::npos)
            turnedOff.push_back(message);
    return turnedOff;
}

struct TurningOffCase {
    const char* name;
    std::vector<std::string> texts; // parameter 1 on
    std::vector<double> times;      // one evaluation of every parameter at each
    std::map<int, const char*> off; // the parameters turned off, each said once, with the reason
    std::vector<double> values;     // every parameter's value at the last time
};

void PrintTo(const TurningOffCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kReadOne = "thisProperty.propertyGroup(1).param(1)";

const TurningOffCase kTurningOffCases[] = {
    {"ARunawayAmongSoundOnes",
     {"value * 2", kLoop, kReadOne + " + 1"},
     {0.0, 1.0},
     {{2, "execution timeout (the limit is 20 ms)"}},
     {2.0, 2.0, 3.0}},
    // The one that spent the time is turned off, not the one that read it.
    {"ARunawayReadThroughAnother",
     {"thisProperty.propertyGroup(1).param(3) * 10", "", kLoop},
     {0.0, 1.0},
     {{3, "execution timeout"}},
     {30.0, 2.0, 3.0}},
    {"ErrorsOfEveryKind",
     {"throw new Error('broken')", "'text'", "}{", "undefinedName + 1", "0 / 0"},
     {0.0, 1.0, 2.0},
     {{1, "Error: broken"}, {2, "a string, not a number"}, {3, "SyntaxError"}, {4, "ReferenceError"}, {5, "NaN"}},
     {1.0, 2.0, 3.0, 4.0, 5.0}},
    // As a host does: off from the first error on, whatever the time.
    {"AnErrorThatComesWithTime", {"if (time > 1) throw 'late'; 50"}, {0.0, 2.0, 0.0}, {{1, "late"}}, {1.0}},
    {"ACycle",
     {"thisProperty.propertyGroup(1).param(2)", "thisProperty.propertyGroup(1).param(1) + 5"},
     {0.0, 1.0},
     {{2, "depends on itself"}},
     {2.0, 2.0}},
};

class TurningOff : public ::testing::TestWithParam<TurningOffCase> {};

TEST_P(TurningOff, TurnsOffEachFailingExpressionOnceAndKeepsItsText)
{
    const TurningOffCase& c = GetParam();
    ParamStreams streams = parametersWith(c.texts);
    ExpressionChain chain(streams, 1, kShortLimits);
    std::vector<PF_ParamDef> values;
    std::vector<std::string> messages;
    for (double seconds : c.times) {
        values = chain.valuesAt(toHostTime(seconds));
        for (std::string& message : chain.takeErrors())
            messages.push_back(std::move(message));
    }
    const std::vector<std::string> turnedOff = turnedOffIn(messages);
    EXPECT_EQ(turnedOff.size(), c.off.size()) << ::testing::PrintToString(messages);
    for (const auto& [index, reason] : c.off) {
        const std::string name = "parameter " + std::to_string(index) + " \"P" + std::to_string(index) + "\"";
        EXPECT_EQ(std::count_if(turnedOff.begin(), turnedOff.end(),
                                [&](const std::string& m) {
                                    return m.find(name) != std::string::npos && m.find(reason) != std::string::npos;
                                }),
                  1)
            << name << " turned off for \"" << reason << "\": " << ::testing::PrintToString(turnedOff);
    }
    for (size_t i = 0; i < c.values.size(); ++i)
        EXPECT_EQ(values.at(i + 1).u.fs_d.value, c.values[i]) << "parameter " << i + 1;
    for (size_t i = 0; i < c.texts.size(); ++i)
        EXPECT_EQ(streams.at(static_cast<int>(i + 1)).expression, c.texts[i]) << "the text is kept";
}

INSTANTIATE_TEST_SUITE_P(Table, TurningOff, ::testing::ValuesIn(kTurningOffCases),
                         [](const ::testing::TestParamInfo<TurningOffCase>& info) { return info.param.name; });

TEST(ExpressionBudget, StopsAnEvaluationOfRunawaysAndEachIsTurnedOffOnceOverTheNext)
{
    const std::vector<std::string> texts(8, kLoop);
    ParamStreams streams = parametersWith(texts);
    ExpressionChain chain(streams, 1, kShortLimits);

    chain.valuesAt(0);
    const std::vector<std::string> first = chain.takeErrors();
    const size_t offFirst = turnedOffIn(first).size();
    EXPECT_GE(offFirst, 1u);
    EXPECT_LE(offFirst, 2u) << "more than the budget allows ran";
    ASSERT_EQ(first.size(), offFirst + 1) << ::testing::PrintToString(first);
    EXPECT_NE(first.back().find(std::to_string(texts.size() - offFirst) + " expressions left out"), std::string::npos)
        << first.back();

    // Each evaluation turns at least one more off; the note on those left out is not said again.
    std::vector<std::string> turnedOff = turnedOffIn(first);
    for (int pass = 1; pass < static_cast<int>(texts.size()) && turnedOff.size() < texts.size(); ++pass) {
        chain.valuesAt(toHostTime(pass));
        const std::vector<std::string> now = chain.takeErrors();
        EXPECT_EQ(turnedOffIn(now).size(), now.size()) << ::testing::PrintToString(now);
        ASSERT_FALSE(now.empty()) << "evaluation " << pass << " turned none off";
        turnedOff.insert(turnedOff.end(), now.begin(), now.end());
    }
    ASSERT_EQ(turnedOff.size(), texts.size()) << ::testing::PrintToString(turnedOff);
    for (size_t i = 1; i <= texts.size(); ++i)
        EXPECT_EQ(std::count_if(turnedOff.begin(), turnedOff.end(),
                                [&](const std::string& m) {
                                    return m.find("parameter " + std::to_string(i) + " ") != std::string::npos;
                                }),
                  1)
            << "parameter " << i;

    // Every one off: the static values, at no cost and with nothing more to say.
    const std::vector<PF_ParamDef> values = chain.valuesAt(toHostTime(20.0));
    for (size_t i = 1; i <= texts.size(); ++i) {
        EXPECT_EQ(values[i].u.fs_d.value, static_cast<double>(i));
        EXPECT_EQ(streams.at(static_cast<int>(i)).expression, kLoop);
        EXPECT_TRUE(streams.at(static_cast<int>(i)).expressionEnabled) << "turning off is no change to the stream";
    }
    EXPECT_TRUE(chain.takeErrors().empty());
}

TEST(ExpressionBudget, IsSharedByTheEvaluationsInASharedBudgetAndOnlyThere)
{
    // A budget that one runaway expression spends whole.
    constexpr ExpressionLimits limits{std::chrono::milliseconds(20), std::chrono::milliseconds(20)};
    ParamStreams streams = parametersWith({kLoop, "value * 3"});
    ExpressionChain chain(streams, 1, limits);
    {
        const ExpressionChain::SharedBudget budget(chain);
        EXPECT_EQ(chain.valueAt(1, 0).u.fs_d.value, 1.0);
        EXPECT_EQ(chain.valueAt(2, 0).u.fs_d.value, 2.0) << "run on a spent budget";
        EXPECT_EQ(turnedOffIn(chain.takeErrors()).size(), 1u);
    }
    const std::vector<std::string> leftOut = chain.takeErrors();
    ASSERT_EQ(leftOut.size(), 1u) << "said once the shared budget ended";
    EXPECT_NE(leftOut[0].find("1 expression left out"), std::string::npos) << leftOut[0];
    EXPECT_EQ(chain.valueAt(2, 0).u.fs_d.value, 6.0) << "a budget of its own";

    // A budget that goes on from work which took all of it leaves every expression out.
    {
        const ExpressionChain::SharedBudget budget(chain, limits.perEvaluation);
        EXPECT_EQ(chain.valueAt(2, 0).u.fs_d.value, 2.0);
    }
    EXPECT_EQ(chain.valueAt(2, 0).u.fs_d.value, 6.0);
}

} // namespace
} // namespace vorlane::sim::test
