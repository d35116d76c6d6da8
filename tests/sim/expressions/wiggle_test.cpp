// wiggle(freq, amp, octaves, amp_mult, t) and seedRandom(offset, timeless).

#include "fake_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vorlane::sim::test {
namespace {

// One engine serves every evaluation in a test, so the tests also show that earlier evaluations
// leave no state that changes later ones.
class ExpressionWiggle : public ::testing::Test {
protected:
    // The noise depends on both time and property id; the id defaults to 1 unless a test sets it.
    double at(const std::string& text, double time, std::uint64_t propertyId = 1)
    {
        return numberOf(engine, text, time, propertyId);
    }

    ExpressionEngine engine;
};

TEST_F(ExpressionWiggle, SameSeedPropertyAndTimeGiveTheSameValue)
{
    const std::string text = "seedRandom(7); wiggle(3, 10)";
    const double first = at(text, 1.25);
    // The evaluations at another time and with another seed, placed between the first and last
    // calls, must not change the value at 1.25. A fresh engine must agree as well.
    at(text, 8.0);
    at("seedRandom(8); wiggle(3, 10)", 1.25);
    EXPECT_EQ(at(text, 1.25), first);
    ExpressionEngine other;
    EXPECT_EQ(numberOf(other, text, 1.25), first);
}

TEST_F(ExpressionWiggle, SeedAndPropertyBothChangeTheNoise)
{
    // Ten times are checked, 0 to 4.5 in steps of 0.5, and at each one a different seed or a
    // different property must move the value.
    for (double time = 0.0; time < 5.0; time += 0.5) {
        SCOPED_TRACE(time);
        const double base = at("seedRandom(7); wiggle(3, 10)", time, 1);
        EXPECT_NE(at("seedRandom(8); wiggle(3, 10)", time, 1), base);
        EXPECT_NE(at("seedRandom(7); wiggle(3, 10)", time, 2), base);
    }
}

TEST_F(ExpressionWiggle, WithoutSeedRandomTheOffsetIsZero)
{
    EXPECT_EQ(at("wiggle(3, 10)", 0.7), at("seedRandom(0); wiggle(3, 10)", 0.7));
}

TEST_F(ExpressionWiggle, StaysWithinTheSumOfTheOctaveAmplitudes)
{
    struct Case {
        const char* text;
        double bound;
    };
    // Each bound sums |amp| × amp_mult^k over the octaves k. For 3 octaves at 0.5 that is 10 × (1
    // + 0.5 + 0.25) = 17.5, and 2.5 octaves is held to that same three-octave bound.
    const Case cases[] = {
        {"wiggle(5, 10)", 10.0},
        {"wiggle(5, -10)", 10.0},
        {"wiggle(5, 10, 3, 0.5)", 10.0 * (1 + 0.5 + 0.25)},
        {"wiggle(5, 10, 3, 2)", 10.0 * (1 + 2 + 4)},
        {"wiggle(5, 10, 2.5, 0.5)", 10.0 * (1 + 0.5 + 0.25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double largest = 0.0;
        // About 3077 samples over forty seconds are taken, dense enough to find a peak near the
        // bound.
        for (double time = -20.0; time < 20.0; time += 0.013) {
            largest = std::max(largest, std::fabs(at(c.text, time)));
        }
        EXPECT_LE(largest, c.bound);
        EXPECT_GT(largest, 0.5 * 10.0); // and it does move
    }
}

TEST_F(ExpressionWiggle, AddsTheOffsetToThePropertyValue)
{
    const Result<ExpressionValue> moved = evaluateText(engine, "wiggle(3, 10)", 0.4, 100.0);
    ASSERT_TRUE(moved.ok()) << moved.error;
    // The 1e-12 tolerance allows for rounding when the offset is added to 100.
    EXPECT_NEAR(std::get<double>(*moved.value) - 100.0, at("wiggle(3, 10)", 0.4), 1e-12);
}

TEST_F(ExpressionWiggle, IsContinuousAlsoAtNegativeTimes)
{
    const double dt = 1e-5;
    for (double time = -3.0; time < 3.0; time += 0.0731) {
        SCOPED_TRACE(time);
        const double value = at("wiggle(4, 10)", time);
        EXPECT_TRUE(std::isfinite(value));
        // The quintic fade's slope is at most 15/8; two levels differ by at most 2.
        EXPECT_LE(std::fabs(at("wiggle(4, 10)", time + dt) - value), 10.0 * 2 * 1.875 * 4 * dt);
    }
    // The noise is not mirrored about zero: the values at opposite times differ.
    EXPECT_NE(at("wiggle(4, 10)", -1.1), at("wiggle(4, 10)", 1.1));
}

TEST_F(ExpressionWiggle, OctavesAndAmplitudeMultiplierShapeTheNoise)
{
    const double time = 1.37;
    const double oneOctave = at("wiggle(2, 10, 1, 0.5)", time);
    EXPECT_EQ(at("wiggle(2, 10)", time), oneOctave);
    EXPECT_NE(at("wiggle(2, 10, 2, 0.5)", time), oneOctave);
    // An amp_mult of 0 gives the higher octaves zero amplitude, so four octaves equal one.
    EXPECT_EQ(at("wiggle(2, 10, 4, 0)", time), oneOctave);
    EXPECT_EQ(at("wiggle(2, 10, 0)", time), 0.0);
    // Octave 1 runs at twice the frequency with amp * amp_mult.
    const double secondOctave = at("wiggle(2, 10, 2, 0.5)", time) - oneOctave;
    EXPECT_LE(std::fabs(secondOctave), 5.0);
    EXPECT_NE(secondOctave, 0.0);
}

TEST_F(ExpressionWiggle, TheTArgumentReplacesTime)
{
    EXPECT_EQ(at("wiggle(3, 10, 1, 0.5, 2.5)", 0.0), at("wiggle(3, 10)", 2.5));
    // At time 1, the expression time - 4 is -3, so t can itself be computed from time.
    EXPECT_EQ(at("wiggle(3, 10, 1, 0.5, time - 4)", 1.0), at("wiggle(3, 10)", -3.0));
}

TEST_F(ExpressionWiggle, TimelessSeedGivesAFixedOffset)
{
    const std::string text = "seedRandom(5, true); wiggle(3, 10)";
    const double fixed = at(text, 0.0);
    EXPECT_NE(fixed, 0.0);
    // The value must match at negative, fractional and later times alike.
    for (double time : {-2.0, 0.3, 1.0, 17.5}) {
        EXPECT_EQ(at(text, time), fixed);
    }
}

TEST_F(ExpressionWiggle, ColourValuesWiggleEachComponentOnItsOwn)
{
    const Colour grey{0.5, 0.5, 0.5, 0.5};
    const Result<ExpressionValue> result = evaluateText(engine, "wiggle(2, 0.25)", 0.8, grey);
    ASSERT_TRUE(result.ok()) << result.error;
    const Colour& colour = std::get<Colour>(*result.value);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_LE(std::fabs(colour[i] - 0.5), 0.25);
        // The pairwise check makes six comparisons over the four components, so no two components
        // may share their noise.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(colour[i], colour[j]);
        }
    }
}

TEST_F(ExpressionWiggle, RejectsBadArguments)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wiggle('3', 10)", "TypeError: wiggle: freq must be a number, got a string"},
        {"wiggle(3)", "TypeError: wiggle: amp must be a number, got undefined"},
        {"wiggle(3, 10, 33)", "RangeError: wiggle: octaves must be 0 to 32, got 33"},
        {"wiggle(3, 10, NaN)", "RangeError: wiggle: octaves must be 0 to 32, got NaN"},
        {"seedRandom('a')", "TypeError: seedRandom: offset must be a number, got a string"},
        {"wiggle(3, 10, 1, 0.5, 1e300)", "the expression gave NaN, not a finite number"},
    };
    for (const Case& c : cases) {
        const Result<ExpressionValue> result = evaluateText(engine, c.text);
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error, c.message);
    }
}

} // namespace
} // namespace vorlane::sim::test
