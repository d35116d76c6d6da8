// What a faulty expression gives: a message, never a crash, and an engine that goes on working.

#include "fake_parameters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace vorlane::sim::test {
namespace {

using namespace std::chrono_literals;

// Each case pairs an expression text with the exact error text it must give. Both are string
// literals, so a table of cases needs no storage of its own.
struct MessageCase {
    const char* text;
    const char* message;
};

// Each case is run at time 0, with `like` as the kind of value asked for: the default 0.0 asks for
// a number, and Colour{} asks for a colour. ASSERT_FALSE stops the test at the first text that
// succeeds, because its error would be empty and say nothing.
void expectFailures(ExpressionEngine& engine, const MessageCase* begin, const MessageCase* end,
                    ExpressionValue like = 0.0)
{
    for (const MessageCase* c = begin; c != end; ++c) {
        const Result<ExpressionValue> result = evaluateText(engine, c->text, 0.0, like);
        ASSERT_FALSE(result.ok()) << c->text;
        EXPECT_EQ(result.error, c->message) << c->text;
    }
    // This runs only after every case has failed, so it shows that none of the failures left the
    // engine unable to evaluate.
    EXPECT_EQ(numberOf(engine, "1 + 1"), 2.0);
}

TEST(ExpressionCompile, GiveTheCompilersMessageAndNoId)
{
    const MessageCase cases[] = {
        {"'abc", "SyntaxError: unterminated string (line 1, end of input)"},
        {"var = 3;", "SyntaxError: invalid variable declaration (line 1)"},
        {"1 +\n\n(", "SyntaxError: parse error (line 3, end of input)"},
        {"}{", "SyntaxError: parse error (line 1, end of input)"},
    };
    ExpressionEngine engine;
    for (const MessageCase& c : cases) {
        // A compile error comes back as the message alone, with no id.
        const Result<ExpressionId> id = engine.compile(c.text);
        ASSERT_FALSE(id.ok()) << c.text;
        EXPECT_EQ(id.error, c.message) << c.text;
    }
    // The four failed compiles took no ids, so the first good text still gets id 0.
    const Result<ExpressionId> first = engine.compile("1 + 1");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(*first.value, 0u);
    // Compiling an identical text gives back its existing id 0 rather than a new one. A different
    // text then gets the next id, 1.
    EXPECT_EQ(*engine.compile("1 + 1").value, 0u);
    EXPECT_EQ(*engine.compile("2 + 2").value, 1u);
}

TEST(ExpressionErrors, UnknownIdIsAnError)
{
    ExpressionEngine engine;
    // Nothing has been compiled, so id 3 names no expression. The error is reported as a value,
    // not thrown.
    const Result<ExpressionValue> result = engine.evaluate(3, EvaluationRequest{});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, "no expression has the id 3");
}

TEST(ExpressionErrors, UncaughtExceptionsGiveTheirText)
{
    // Thrown values that are not Error objects are prefixed "uncaught exception:" and turned into
    // text, through an object's own toString if it has one. Unbounded recursion ends at the call
    // stack limit as a RangeError and does not bring down the host.
    const MessageCase cases[] = {
        {"throw new Error('boom')", "Error: boom"},
        {"missing + 1", "ReferenceError: identifier 'missing' undefined"},
        {"null.x", "TypeError: cannot read property 'x' of null"},
        {"throw 'plain'", "uncaught exception: plain"},
        {"function f() { return 1 + f(); } f()", "RangeError: callstack limit"},
        {"throw { toString: function () { return 'custom'; } }", "uncaught exception: custom"},
    };
    ExpressionEngine engine;
    expectFailures(engine, std::begin(cases), std::end(cases));
}

TEST(ExpressionErrors, NumberPropertiesNeedAFiniteNumber)
{
    // Non-numbers are rejected by their type, and an array by its length: [1, 2] gives "2
    // elements". A declaration statement leaves undefined. NaN and -Infinity are numbers, so they
    // fail with the separate "not a finite number" message.
    const MessageCase cases[] = {
        {"'12'", "the expression gave a string, not a number"},
        {"[1, 2]", "the expression gave an array of 2 elements, not a number"},
        {"var x = 1;", "the expression gave undefined, not a number"},
        {"true", "the expression gave true, not a number"},
        {"0 / 0", "the expression gave NaN, not a finite number"},
        {"-1 / 0", "the expression gave -Infinity, not a finite number"},
    };
    ExpressionEngine engine;
    expectFailures(engine, std::begin(cases), std::end(cases));
}

TEST(ExpressionErrors, ColourPropertiesNeedThreeOrFourFiniteNumbers)
{
    // A colour must be an array of 3 or 4 elements. Element positions are counted from 0, so in
    // [0, 0, 'a', 1] the string is element 2, and in [0, NaN, 0] the NaN is element 1.
    const MessageCase cases[] = {
        {"0.5", "the expression gave 0.5, not a colour (an array of 3 or 4 numbers)"},
        {"[1, 0]", "the expression gave an array of 2 elements, not a colour (an array of 3 or 4 "
                   "numbers)"},
        {"[1, 0, 0, 1, 1]", "the expression gave an array of 5 elements, not a colour (an array "
                            "of 3 or 4 numbers)"},
        {"({})", "the expression gave an object, not a colour (an array of 3 or 4 numbers)"},
        {"[0, 0, 'a', 1]", "element 2 of the colour is a string, not a finite number"},
        {"[0, NaN, 0]", "element 1 of the colour is NaN, not a finite number"},
    };
    ExpressionEngine engine;
    expectFailures(engine, std::begin(cases), std::end(cases), Colour{});
}

TEST(ExpressionErrors, ColourResultsAreClampedAndTakeAlphaOneWhenItIsMissing)
{
    ExpressionEngine engine;
    // Each channel is clamped to 0..1: 2 becomes 1, -1 becomes 0 and 0.25 stays. The missing
    // fourth element becomes alpha 1.
    const Result<ExpressionValue> result = evaluateText(engine, "[2, -1, 0.25]", 0.0, Colour{});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(std::get<Colour>(*result.value), (Colour{1, 0, 0.25, 1}));
}

TEST(ExpressionErrors, ParamNeedsAnIntegerIndexOfTheEffectsGroup)
{
    // The index must be an integer, so a string, 1.5 and a missing argument all fail.
    // propertyGroup accepts only level 1.
    const MessageCase cases[] = {
        {"thisProperty.propertyGroup(1).param('1')", "TypeError: param: the index must be an integer, got a string"},
        {"thisProperty.propertyGroup(1).param(1.5)", "TypeError: param: the index must be an integer, got 1.5"},
        {"thisProperty.propertyGroup(1).param()", "TypeError: param: the index must be an integer, got undefined"},
        {"thisProperty.propertyGroup(2).param(1)",
         "RangeError: propertyGroup: only level 1 (the effect) is available, got 2"},
    };
    ExpressionEngine engine;
    expectFailures(engine, std::begin(cases), std::end(cases));
    // propertyGroup with no argument is accepted. param(4) gives the value that numberOf's
    // resolver holds for index 4.
    EXPECT_EQ(numberOf(engine, "thisProperty.propertyGroup().param(4)"), 40.0);
}

TEST(ExpressionErrors, ResolverFailuresAreThrownFromParam)
{
    ExpressionEngine engine;
    // The same id and the same request are used for both evaluations; only the resolver changes
    // between them.
    const ExpressionId id = *engine.compile("thisProperty.propertyGroup(1).param(3)").value;
    EvaluationRequest request;
    // A C++ exception thrown by the resolver is caught and reported as a JavaScript Error. The
    // message names the param index and carries the exception's text.
    request.resolveParam = [](int) -> Result<ExpressionValue> { throw std::runtime_error("table gone"); };
    EXPECT_EQ(engine.evaluate(id, request).error, "Error: param(3): the host failed: table gone");
    // With no resolver at all, reading a param is an error and does not crash.
    request.resolveParam = nullptr;
    EXPECT_EQ(engine.evaluate(id, request).error, "Error: param(3): this property has no parameters");
}

TEST(ExpressionErrors, CyclesReportedByTheHostFailTheChain)
{
    ExpressionEngine engine;
    FakeParameters parameters(engine);
    // Parameter 6 reads 7, and 7 reads 6 again. The host reports the repeat. Each nesting level
    // adds its own "Error: param(n): " in front, so the message shows the path through 7 and then
    // 6.
    parameters.setExpression(6, "thisProperty.propertyGroup(1).param(7) + 1");
    parameters.setExpression(7, "thisProperty.propertyGroup(1).param(6) + 1");
    const Result<ExpressionValue> result = parameters.valueAt(6, 0.0);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, "Error: param(7): Error: param(6): parameter 6 depends on itself");
}

TEST(ExpressionErrors, NestingHasALimit)
{
    // A generous time limit: this test is about depth, and must not time out on a slow machine.
    ExpressionEngine engine(EngineLimits{std::chrono::seconds(10)});
    const ExpressionId id = *engine.compile("thisProperty.propertyGroup(1).param(1)").value;
    EvaluationRequest request;
    // The resolver evaluates the same expression again, so each param call nests one level deeper
    // without end. Capturing `request` by reference gives every level this same resolver.
    request.resolveParam = [&](int) { return engine.evaluate(id, request); };
    const Result<ExpressionValue> result = engine.evaluate(id, request);
    ASSERT_FALSE(result.ok());
    // find is used instead of EXPECT_EQ because each nesting level wraps the message in its own
    // param prefix.
    EXPECT_NE(result.error.find("expressions nested more than 32 deep"), std::string::npos);
    EXPECT_EQ(numberOf(engine, "1 + 1"), 2.0);
}

TEST(ExpressionRunaways, AreStoppedAtTheTimeLimit)
{
    // These include loops that catch errors inside their body and a try around a loop. The timeout
    // must get past both kinds of catch, and the 5 after the try must never be reached.
    const char* texts[] = {
        "for (;;) {}",
        "for (;;) { try {} catch (e) {} }",
        "for (;;) { try { for (;;) {} } catch (e) {} }",
        "try { for (;;) {} } catch (e) {} 5",
    };
    ExpressionEngine engine(EngineLimits{50ms});
    for (const char* text : texts) {
        const auto start = std::chrono::steady_clock::now();
        const Result<ExpressionValue> result = evaluateText(engine, text);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        ASSERT_FALSE(result.ok()) << text;
        EXPECT_EQ(result.error, "RangeError: execution timeout (the limit is 50 ms)") << text;
        // A one-second bound against a 50 ms limit shows that the loop was stopped near the limit,
        // not after it had finished some other way.
        EXPECT_LT(elapsed, 1s) << text;
        EXPECT_EQ(numberOf(engine, "1 + 1"), 2.0);
    }
}

TEST(ExpressionRunaways, ARequestsShorterLimitStopsItSoonerAndALongerOneDoesNotLengthenTheEngines)
{
    const struct {
        std::optional<std::chrono::nanoseconds> requested;
        const char* message;
    } cases[] = {
        {5ms, "RangeError: execution timeout (the limit is 5 ms)"},
        {std::chrono::microseconds(2500), "RangeError: execution timeout (the limit is 3 ms)"},
        {10s, "RangeError: execution timeout (the limit is 50 ms)"},
        {std::nullopt, "RangeError: execution timeout (the limit is 50 ms)"},
    };
    ExpressionEngine engine(EngineLimits{50ms});
    const ExpressionId loop = *engine.compile("for (;;) {}").value;
    for (const auto& c : cases) {
        EvaluationRequest request;
        request.timeLimit = c.requested;
        EXPECT_EQ(engine.evaluate(loop, request).error, c.message);
        // outOfTime describes only the last evaluation: it is true after the timeout and false
        // again after "1 + 1".
        EXPECT_TRUE(engine.outOfTime()) << c.message;
        EXPECT_EQ(numberOf(engine, "1 + 1"), 2.0);
        EXPECT_FALSE(engine.outOfTime()) << "after an evaluation that ended in time";
    }
}

TEST(ExpressionRunaways, ALongBuiltInCallIsStoppedToo)
{
    ExpressionEngine engine(EngineLimits{5ms});
    // Most of the time here goes into one built-in call scanning a million elements, so the limit
    // must also interrupt native code, not only loops in the expression.
    const Result<ExpressionValue> result = evaluateText(engine, "new Array(1e6).indexOf(1)");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, "RangeError: execution timeout (the limit is 5 ms)");
}

TEST(ExpressionRunaways, NestedEvaluationsShareTheOutermostDeadline)
{
    ExpressionEngine engine(EngineLimits{50ms});
    FakeParameters parameters(engine);
    parameters.setExpression(1, "for (;;) {}");
    // Parameter 2 catches the timeout of parameter 1 and then loops again. Parameter 1 already
    // used up the shared 50 ms deadline, so this second loop is stopped at once and does not get a
    // fresh 50 ms.
    parameters.setExpression(2, "try { thisProperty.propertyGroup(1).param(1); } catch (e) {}"
                                "for (var i = 0; i < 1e9; ++i) {} 1");
    const auto start = std::chrono::steady_clock::now();
    const Result<ExpressionValue> result = parameters.valueAt(2, 0.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, "RangeError: execution timeout (the limit is 50 ms)");
}

TEST(ExpressionRunaways, AreStoppedAtTheMemoryLimit)
{
    const char* texts[] = {
        "var s = 'x'; for (;;) { s = s + s; }",
        "var a = []; for (;;) { a.push({}); }",
    };
    // 16 << 20 is 16777216 bytes, the number the message must show. The 5 s time limit is long
    // enough that memory runs out first.
    ExpressionEngine engine(EngineLimits{5s, std::size_t{16} << 20});
    for (const char* text : texts) {
        const Result<ExpressionValue> result = evaluateText(engine, text);
        ASSERT_FALSE(result.ok()) << text;
        EXPECT_EQ(result.error, "Error: alloc failed (the memory limit is 16777216 bytes)");
        // The follow-up allocates 10,000 objects and must still give 2, so the failed run's
        // allocations do not leave the engine stuck at its limit.
        EXPECT_EQ(numberOf(engine, "var b = []; for (var i = 0; i < 1e4; ++i) b.push({}); 2"), 2.0);
    }
}

} // namespace
} // namespace vorlane::sim::test
