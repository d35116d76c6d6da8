// The four expressions the effect installs, run as a chain over a small parameter table.

#include "fake_parameters.h"
#include "params/expression_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vorlane::sim::test {
namespace {

using namespace vorlane::expression;

constexpr Colour kBlue{0, 0, 1, 1};
constexpr Colour kRed{1, 0, 0, 1};
constexpr Colour kGreen{0, 1, 0, 1};

// A gradient stop: its colour and its position from 0 to 1 along the gradient.
struct Stop {
    Colour colour;
    double position;
};

// The 1e-12 tolerance allows only rounding differences between computed and expected colours.
void expectColour(const Colour& actual, const Colour& expected)
{
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << "component " << i;
    }
}

// The effect's table: 1 Frequency, 2 Amplitude, 3 Seed, 4 Loop, 5 Loop time, 6 Intermediate,
// 7 Temp Color, 8 stop count, stop k at 9 + 3k (colour), 10 + 3k (opacity), 11 + 3k
// (position), 105 Color Out.
class EffectExpressions : public ::testing::Test {
protected:
    // Parameter 7 maps parameter 6 through the stops, and 105 mirrors 7. With 2 stops, blue at 0
    // and red at 1, the tests can predict each colour.
    void SetUp() override
    {
        parameters.set(1, 2.0);
        parameters.set(2, 50.0);
        parameters.set(3, 42.0);
        parameters.set(4, 0.0);
        parameters.set(5, 2.0);
        parameters.set(6, 0.0);
        parameters.set(7, Colour{0.5, 1, 1, 1});
        parameters.setExpression(7, kGradientMapping);
        parameters.set(105, Colour{0, 0, 0, 1});
        parameters.setExpression(105, kMirror);
        setStops({{kBlue, 0.0}, {kRed, 1.0}});
    }

    void setStops(const std::vector<Stop>& stops)
    {
        // The stop count is stored as a number, like every other value in the table.
        parameters.set(8, static_cast<double>(stops.size()));
        for (std::size_t k = 0; k < stops.size(); ++k) {
            const int base = 9 + 3 * static_cast<int>(k);
            parameters.set(base, stops[k].colour);
            // Every stop gets full opacity, so alpha stays 1 in the expected colours.
            parameters.set(base + 1, 100.0);
            parameters.set(base + 2, stops[k].position);
        }
    }

    ExpressionEngine engine;
    FakeParameters parameters{engine};
};

struct MappingCase {
    const char* name;
    std::vector<Stop> stops;
    double intermediate;
    Colour expected;
};

// An intermediate value from -100 to 100 maps to w = (v/100 + 1)/2, so 0 gives 0.5, halfway from
// blue to red. For the unsorted stops with w 0.75, red (index 1, at 1) is the first stop at or
// past w, so the result blends blue and red.
TEST_F(EffectExpressions, GradientMappingWalksTheStopsInIndexOrder)
{
    const MappingCase cases[] = {
        {"middle of two stops", {{kBlue, 0}, {kRed, 1}}, 0.0, {0.5, 0, 0.5, 1}},
        {"three quarters", {{kBlue, 0}, {kRed, 1}}, 50.0, {0.75, 0, 0.25, 1}},
        {"bottom of the scale gives the first colour", {{kBlue, 0}, {kRed, 1}}, -100.0, kBlue},
        {"below the first stop gives the first colour", {{kBlue, 0.5}, {kRed, 1}}, -50.0, kBlue},
        {"top of the scale gives the last colour", {{kBlue, 0}, {kRed, 1}}, 100.0, kRed},
        {"past the last stop gives the last colour", {{kBlue, 0}, {kRed, 0.5}}, 60.0, kRed},
        {"exactly on a middle stop", {{kBlue, 0}, {kGreen, 0.5}, {kRed, 1}}, 0.0, kGreen},
        {"between the second and third stop", {{kBlue, 0}, {kGreen, 0.5}, {kRed, 1}}, 50.0, {0.5, 0.5, 0, 1}},
        {"unsorted stops: the first stop at or past w wins",
         {{kBlue, 0}, {kRed, 1}, {kGreen, 0.5}},
         50.0,
         {0.75, 0, 0.25, 1}},
        {"no stops", {}, 0.0, {0, 0, 0, 0}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        setStops(c.stops);
        parameters.set(6, c.intermediate);
        expectColour(parameters.colourAt(7, 0.0), c.expected);
    }
}

// The wiggle's amplitude is 50, so the intermediate stays within 50 either way, yet across these
// times it must swing past 5 in both directions. Colour Out must equal the mapped colour.
TEST_F(EffectExpressions, ChainDriftsThroughTheGradientAndColorOutMirrorsIt)
{
    parameters.setExpression(6, kPlainWiggle);
    double lowest = 0.0;
    double highest = 0.0;
    for (double time = -1.0; time < 5.0; time += 0.37) {
        const double intermediate = parameters.numberAt(6, time);
        EXPECT_LE(std::fabs(intermediate), 50.0);
        lowest = std::min(lowest, intermediate);
        highest = std::max(highest, intermediate);
        const double w = (intermediate / 100.0 + 1.0) / 2.0;
        const Colour expected{w, 0, 1 - w, 1};
        expectColour(parameters.colourAt(7, time), expected);
        expectColour(parameters.colourAt(105, time), expected);
    }
    EXPECT_LT(lowest, -5.0);
    EXPECT_GT(highest, 5.0);
}

// Restoring seed 42 restores the value, so the result follows the seed parameter's current value,
// not earlier evaluations.
TEST_F(EffectExpressions, PlainWiggleFollowsTheSeedParameter)
{
    parameters.setExpression(6, kPlainWiggle);
    const double first = parameters.numberAt(6, 1.3);
    EXPECT_EQ(parameters.numberAt(6, 1.3), first);
    parameters.set(3, 43.0);
    EXPECT_NE(parameters.numberAt(6, 1.3), first);
    parameters.set(3, 42.0);
    EXPECT_EQ(parameters.numberAt(6, 1.3), first);
}

// The loop time of 2 comes from SetUp.
TEST_F(EffectExpressions, LoopingWiggleRepeatsEveryLoopTime)
{
    parameters.setExpression(6, kLoopingWiggle);
    const double loopTime = 2.0;
    for (double t = 0.0; t < loopTime; t += 0.125) {
        SCOPED_TRACE(t);
        const double value = parameters.numberAt(6, t);
        EXPECT_NEAR(parameters.numberAt(6, t + loopTime), value, 1e-9);
        EXPECT_NEAR(parameters.numberAt(6, t + 3 * loopTime), value, 1e-9);
    }
}

// Just below 2 the value must be within 1e-3 of the value at 0, so the loop has no jump at its
// seam.
TEST_F(EffectExpressions, LoopingWiggleIsContinuousAcrossTheLoopBoundary)
{
    parameters.setExpression(6, kLoopingWiggle);
    const double atStart = parameters.numberAt(6, 0.0);
    EXPECT_NEAR(parameters.numberAt(6, 2.0 - 1e-6), atStart, 1e-3);
    EXPECT_NEAR(parameters.numberAt(6, 2.0), atStart, 1e-9);
    EXPECT_NEAR(parameters.numberAt(6, 4.0 - 1e-6), atStart, 1e-3);
}

// With a loop time of 0, the looping wiggle must equal the plain one exactly at each time 0.5 x i,
// with no tolerance.
TEST_F(EffectExpressions, LoopTimeZeroGivesThePlainWiggle)
{
    parameters.set(5, 0.0);
    std::vector<double> plain;
    parameters.setExpression(6, kPlainWiggle);
    for (double t = 0.0; t < 3.0; t += 0.5) {
        plain.push_back(parameters.numberAt(6, t));
    }
    parameters.setExpression(6, kLoopingWiggle);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(parameters.numberAt(6, 0.5 * static_cast<double>(i)), plain[i]);
    }
}

// The intermediate reads parameter 7, whose own expression reads 6; the mapping then gives
// transparent black, as it does with no stops.
TEST_F(EffectExpressions, GradientMappingGivesTransparentBlackWhenIntermediateFails)
{
    parameters.setExpression(6, "thisProperty.propertyGroup(1).param(7)");
    expectColour(parameters.colourAt(7, 0.0), {0, 0, 0, 0});
}

} // namespace
} // namespace vorlane::sim::test
