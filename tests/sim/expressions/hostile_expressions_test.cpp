// Expressions that try to hold the host: whatever they call, the evaluation ends soon after its
// time limit, and the host uses the parameter's static value and says which parameter failed.

#include "streams/expression_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ostream>
#include <string>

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

    // The engine goes on working.
    stream.expression = "value * 2";
    EXPECT_EQ(chain.valueAt(1, 0).u.fs_d.value, 25.0);
    EXPECT_TRUE(chain.takeErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileExpression, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

} // namespace
} // namespace vorlane::sim::test
