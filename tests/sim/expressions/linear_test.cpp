// linear(t, tMin, tMax, v1, v2) and linear(t, v1, v2).

#include "fake_parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane::sim::test {
namespace {

// The cases pin both the formula and the clamp. Between the ends the result is v1 + (t - tMin) /
// (tMax - tMin) * (v2 - v1); for example, linear(3, 2, 6, -4, 4) is -4 + 1/4 * 8 = -2. At or past
// tMin it is v1, and at or past tMax it is v2. The three-argument form acts as a range of 0 to 1.
TEST(ExpressionLinear, InterpolatesNumbersAndClampsAtBothEnds)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"linear(0.5, 0, 1, 10, 20)", 15.0},
        {"linear(-1, 0, 1, 10, 20)", 10.0},
        {"linear(0, 0, 1, 10, 20)", 10.0},
        {"linear(1, 0, 1, 10, 20)", 20.0},
        {"linear(7, 0, 1, 10, 20)", 20.0},
        {"linear(3, 2, 6, -4, 4)", -2.0},
        {"linear(0.25, 10, 20)", 12.5},
        {"linear(-0.25, 10, 20)", 10.0},
        {"linear(1.25, 10, 20)", 20.0},
        // A reversed range maps tMin to v1 and tMax to v2 all the same.
        {"linear(0.25, 1, 0, 10, 20)", 17.5},
        {"linear(2, 1, 0, 10, 20)", 10.0},
        // An empty range: v1 before it, v2 from it on.
        {"linear(0.9, 1, 1, 10, 20)", 10.0},
        {"linear(1, 1, 1, 10, 20)", 20.0},
        {"linear(3, 1, 1, 10, 20)", 20.0},
    };
    ExpressionEngine engine;
    for (const Case& c : cases) {
        // Exact comparison holds because every case uses only halves and quarters of small
        // integers, which binary doubles represent without rounding.
        EXPECT_EQ(numberOf(engine, c.text), c.expected) << c.text;
    }
}

// Each element is interpolated and clamped on its own. Once t leaves the range, the whole first or
// second array comes back unchanged.
TEST(ExpressionLinear, InterpolatesArraysElementByElement)
{
    struct Case {
        const char* text;
        Colour expected;
    };
    const Case cases[] = {
        {"linear(0.5, 0, 1, [0, 0.2, 1, 1], [1, 0.4, 1, 0])", {0.5, 0.3, 1, 0.5}},
        {"linear(-3, 0, 1, [0, 0.2, 1, 1], [1, 0.4, 1, 0])", {0, 0.2, 1, 1}},
        {"linear(9, 0, 1, [0, 0.2, 1, 1], [1, 0.4, 1, 0])", {1, 0.4, 1, 0}},
        {"linear(0.25, [0, 0, 0], [1, 1, 1])", {0.25, 0.25, 0.25, 1}},
    };
    ExpressionEngine engine;
    for (const Case& c : cases) {
        // The property value passed is a Colour, so the array result is read back as a Colour. The
        // three-element case shows a missing fourth component coming back as 1.
        const Result<ExpressionValue> result = evaluateText(engine, c.text, 0.0, Colour{});
        ASSERT_TRUE(result.ok()) << c.text << ": " << result.error;
        // std::get throws std::bad_variant_access if the result is not held as a Colour, so a
        // wrong result type fails the test loudly.
        const Colour& colour = std::get<Colour>(*result.value);
        for (std::size_t i = 0; i < 4; ++i) {
            // A tolerant compare is needed because values such as 0.2 + 0.5 * 0.2 are not exact in
            // binary.
            EXPECT_DOUBLE_EQ(colour[i], c.expected[i]) << c.text << " component " << i;
        }
    }
    // Element 4 is 8 + 0.5 * (2 - 8) = 5. This shows that a five-element result is an array the
    // expression itself can index.
    EXPECT_EQ(numberOf(engine, "linear(0.5, [0, 2, 4, 6, 8], [2, 2, 2, 2, 2])[4]"), 5.0);
    // Arrays of any length, short or long, come back whole and writable.
    const char* lengths[] = {"0", "1", "16", "17", "1000"};
    for (const char* n : lengths) {
        // The script fills a[i] = i and b[i] = 3i, so the midpoint is 2i. It yields 1 only if the
        // result has n + 1 elements after the push, ends in 7, and holds 2i everywhere else.
        const std::string text = std::string("var n = ") + n +
                                 "; var a = [], b = []; for (var i = 0; i < n; i++) { a.push(i); b.push(3 * i); }"
                                 "var r = linear(0.5, a, b); r.push(7);"
                                 "var ok = r.length === n + 1 && r[n] === 7;"
                                 "for (i = 0; i < n; i++) { ok = ok && r[i] === 2 * i; } ok ? 1 : 0";
        EXPECT_EQ(numberOf(engine, text.c_str()), 1.0) << n << " elements";
    }
}

TEST(ExpressionLinear, RejectsValuesItCannotInterpolate)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"linear(0.5, [0, 0, 0], [1, 1, 1, 1])", "TypeError: linear: the arrays have different lengths (3 and 4)"},
        {"linear(0.5, 0, [1, 1])", "TypeError: linear: the values must be two numbers or two arrays of numbers"},
        {"linear(0.5, 'a', 'b')", "TypeError: linear: the values must be two numbers or two arrays of numbers"},
        {"linear(0.5, [0, 'x'], [1, 1])", "TypeError: linear: element 1 of the first value is a string, not a number"},
        {"linear('0.5', 0, 1)", "TypeError: linear: t must be a number, got a string"},
        {"linear(0.5, 0, 1, 2)", "TypeError: linear: expects 3 or 5 arguments, got 4"},
    };
    ExpressionEngine engine;
    for (const Case& c : cases) {
        // The short form of evaluateText is used because each case must fail before any time or
        // property value matters.
        const Result<ExpressionValue> result = evaluateText(engine, c.text);
        ASSERT_FALSE(result.ok()) << c.text;
        // The whole message is compared, including the error-name prefix and the counts it
        // reports.
        EXPECT_EQ(result.error, c.message);
    }
}

} // namespace
} // namespace vorlane::sim::test
