// Expressions run in sloppy mode, yet nothing one evaluation creates reaches another.

#include "fake_parameters.h"
#include "params/expression_texts.h"

#include <gtest/gtest.h>

namespace vorlane::sim::test {
namespace {

using namespace vorlane::expression;

TEST(ExpressionScope, AssigningAnUndeclaredNameWorks)
{
    ExpressionEngine engine;
    // Sloppy mode: assigning a name never declared, at the top level or inside a function, creates
    // it instead of throwing a ReferenceError.
    EXPECT_EQ(numberOf(engine, "for (i = 0; i < 3; i++) {} i"), 3.0);
    EXPECT_EQ(numberOf(engine, "function f() { g = 4; } f(); g"), 4.0);
}

TEST(ExpressionScope, DeclaredNamesLiveInTheExpressionsOwnScopeAndAssignedOnesOnTheGlobal)
{
    // Each text gives 1 when its names went where they belong.
    const char* const texts[] = {
        "var v = 1; v === 1 && this.v === undefined ? 1 : 0",
        "function f() { return 2; } f() === 2 && this.f === undefined ? 1 : 0",
        "x = 3; this.x === 3 ? 1 : 0",
        "var Math = 4; Math === 4 && Object.getPrototypeOf(this).Math.PI > 3 ? 1 : 0",
        "var n = 5; delete n; typeof n === 'undefined' ? 1 : 0",
    };
    ExpressionEngine engine;
    for (const char* text : texts) {
        EXPECT_EQ(numberOf(engine, text), 1.0) << text;
    }
}

TEST(ExpressionScope, NothingAnEvaluationCreatesOrChangesSurvivesIt)
{
    struct Case {
        const char* leave; // run first; returns 1
        const char* check; // run next; 1 when nothing is left
    };
    // On one engine, each `leave` text runs and then its `check` text runs. The cases cover eval,
    // indirect eval, Function, a symbol key, defineProperty, freezing the global, cutting its
    // prototype, replacing built-ins, Array.prototype, and objects handed in such as thisProperty.
    const Case cases[] = {
        {"var v = 1; v", "typeof v === 'undefined' ? 1 : 0"},
        {"i = 1; i", "typeof i === 'undefined' ? 1 : 0"},
        {"function f() { return 1; } f()", "typeof f === 'undefined' ? 1 : 0"},
        {"this.p = 1; p", "typeof p === 'undefined' ? 1 : 0"},
        {"eval('var q = 1'); q", "typeof q === 'undefined' ? 1 : 0"},
        {"(0, eval)('var r = 1'); r", "typeof r === 'undefined' ? 1 : 0"},
        {"Function('u = 1')(); u", "typeof u === 'undefined' ? 1 : 0"},
        {"this[Symbol.iterator] = 1; 1", "this[Symbol.iterator] === undefined ? 1 : 0"},
        {"Object.defineProperty(this, 'd', { value: 1 }); d", "typeof d === 'undefined' ? 1 : 0"},
        {"Object.freeze(this); 1", "var z = 1; z"},
        {"Object.setPrototypeOf(this, null); 1", "Math.floor(1.5)"},
        {"Math.floor = function () { return 42; }; 1", "Math.floor(1.5)"},
        {"Array.prototype.extra = 1; 1", "[].extra === undefined ? 1 : 0"},
        {"thisProperty.spy = 1; 1", "thisProperty.spy === undefined ? 1 : 0"},
        {"thisProperty.propertyGroup(1).spy = 1; 1", "thisProperty.propertyGroup(1).spy === undefined ? 1 : 0"},
        {"time = 100; value = 100; wiggle = null; 1", "time + value + wiggle(0, 0) + 1"},
    };
    ExpressionEngine engine;
    for (const Case& c : cases) {
        EXPECT_EQ(numberOf(engine, c.leave), 1.0) << c.leave;
        EXPECT_EQ(numberOf(engine, c.check), 1.0) << c.leave << " then " << c.check;
    }
}

TEST(ExpressionScope, AnExpressionThatTouchedItsScopeNeverSeesItAgain)
{
    // Each text declares nothing and leaves its scope as it found it at time 0, and changes it at
    // time 2 after looking whether an earlier run left anything; at time 0 again it must find a
    // clean scope, whether it runs on a scope kept from an untouched run or on a new one.
    const char* const texts[] = {
        "(typeof leaked === 'undefined' ? 1 : 0) + (time > 1 ? (leaked = 1) * 0 : 0)",
        "(Object.isExtensible(this) ? 1 : 0) + (time > 1 ? (Object.preventExtensions(this), 0) : 0)",
        "(typeof Math === 'object' ? 1 : 0) + (time > 1 ? (Object.setPrototypeOf(this, null), 0) : 0)",
        "(this[0] === undefined ? 1 : 0) + (time > 1 ? (this[0] = 1) * 0 : 0)",
        "(this.p === undefined ? 1 : 0) + (time > 1 ? (this.p = 1, delete this.p, this.q = 1) * 0 : 0)",
        "(typeof seen === 'undefined' ? 1 : 0) + (time > 1 ? (eval('var seen = 1'), 0) : 0)",
    };
    for (const char* text : texts) {
        ExpressionEngine engine;
        // Each text gets a new engine. Every run at time 0 follows a time-2 run sooner or later
        // and must still find nothing left behind. The second time-2 run must also see nothing
        // left by the first.
        for (const double time : {0.0, 0.0, 2.0, 0.0, 0.0, 2.0, 0.0}) {
            EXPECT_EQ(numberOf(engine, text, time), 1.0) << text << " at " << time;
        }
    }
}

TEST(ExpressionScope, VarsStartAfreshOnEveryEvaluation)
{
    ExpressionEngine engine;
    // If count carried over, the second run would give 2. Each run sees a fresh scope, so it gives
    // 1 every time.
    const char* text = "var count = (typeof count === 'number') ? count + 1 : 1; count";
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(numberOf(engine, text), 1.0);
    }
}

TEST(ExpressionScope, TheGradientTextsLoopVariableLeaksNowhere)
{
    ExpressionEngine engine;
    FakeParameters parameters(engine);
    parameters.set(6, 0.0);
    parameters.set(8, 2.0);
    parameters.set(9, Colour{0, 0, 1, 1});
    parameters.set(11, 0.0);
    parameters.set(12, Colour{1, 0, 0, 1});
    parameters.set(14, 1.0);
    parameters.set(7, Colour{});
    parameters.setExpression(7, kGradientMapping);
    // Parameter 1 gives 1 only while neither i nor res exists where it runs.
    parameters.setExpression(1, "typeof i === 'undefined' && typeof res === 'undefined' ? 1 : 0");
    // Reads the mapped colour's red, then looks for the gradient's names.
    parameters.setExpression(2, "var red = thisProperty.propertyGroup(1).param(7)[0];"
                                "red + thisProperty.propertyGroup(1).param(1)");
    EXPECT_EQ(parameters.colourAt(7, 0.0), (Colour{0.5, 0, 0.5, 1}));
    EXPECT_EQ(parameters.numberAt(1, 0.0), 1.0);
    // 0.5, the red of the mapped colour, plus 1 from parameter 1. Parameter 1 is read in the same
    // evaluation right after the gradient text ran, and still finds neither of its names.
    EXPECT_EQ(parameters.numberAt(2, 0.0), 1.5);
}

TEST(ExpressionScope, NestedEvaluationsNeitherSeeNorDisturbTheirCaller)
{
    ExpressionEngine engine;
    FakeParameters parameters(engine);
    parameters.setExpression(1, "var seen = typeof x === 'undefined' && typeof y === 'undefined';"
                                "x = 7; var y = 8; seen ? 1 : 0");
    parameters.setExpression(2, "x = 5; var y = 6; var inner = thisProperty.propertyGroup(1)."
                                "param(1); x * 100 + y * 10 + inner");
    parameters.setExpression(3, "var z = 3; thisProperty.propertyGroup(1).param(2) * 10 + z");
    // Parameter 2 sets x = 5 and y = 6. Parameter 1 runs nested, sees neither name, sets its own x
    // = 7 and y = 8, and gives 1. Back in parameter 2, x and y are unchanged: 500 + 60 + 1 = 561.
    EXPECT_EQ(parameters.numberAt(2, 0.0), 561.0);
    // Parameter 3 nests parameter 2, which nests parameter 1: 561 * 10 + 3 = 5613.
    EXPECT_EQ(parameters.numberAt(3, 0.0), 5613.0);
    EXPECT_EQ(parameters.numberAt(1, 0.0), 1.0);
}

TEST(ExpressionScope, AnExpressionGivesTheSameValueAtEveryDepth)
{
    ExpressionEngine engine;
    FakeParameters parameters(engine);
    // seedRandom(3) fixes the seed. Reading the text through one or two levels of param must not
    // change its time, seed or k, so all three values match.
    parameters.setExpression(1, "var k = 2; seedRandom(3); wiggle(k, 10)");
    parameters.setExpression(2, "thisProperty.propertyGroup(1).param(1)");
    parameters.setExpression(3, "thisProperty.propertyGroup(1).param(2)");
    const double direct = parameters.numberAt(1, 0.6);
    EXPECT_EQ(parameters.numberAt(2, 0.6), direct);
    EXPECT_EQ(parameters.numberAt(3, 0.6), direct);
}

} // namespace
} // namespace vorlane::sim::test
