#include "filter_parameters.h"

#include "params/parameter_indices.h"

#include <cmath>

namespace vorlane::frei0r {

const std::array<FilterParameter, kFilterParameterCount>& filterParameters()
{
    // frei0r asks for numbers in 0..1, and GStreamer refuses any other: each is the effect's value
    // divided by the largest a user is likely to want.
    static const std::array<FilterParameter, kFilterParameterCount> parameters{{
        {"Frequency", "Wiggles per second, divided by 100", ParameterKind::Number, param::kFrequency, 100.0, false},
        {"Amplitude", "How far the colour drifts from the gradient's middle, in percent divided by 100",
         ParameterKind::Number, param::kAmplitude, 100.0, false},
        {"Seed", "The random seed, divided by 100000", ParameterKind::Number, param::kSeed, 100000.0, true},
        {"Loop", "Repeat the drift every loop time", ParameterKind::Switch, param::kLoop, 1.0, false},
        {"Loop time", "The loop's length in seconds, divided by 1000", ParameterKind::Number, param::kLoopTime, 1000.0,
         false},
        {"Gradient", "The stops, separated by blanks, each RRGGBB/opacity/position (opacity 0..100, position 0..1)",
         ParameterKind::Text, param::kColorGradient, 1.0, false},
    }};
    return parameters;
}

double effectValue(const FilterParameter& parameter, double filterValue)
{
    const double scaled = filterValue * parameter.effectUnits;
    return parameter.wholeNumber ? std::round(scaled) : scaled;
}

double filterValue(const FilterParameter& parameter, double wanted)
{
    const double quotient = wanted / parameter.effectUnits;
    // Division and multiplication each round once, so the exact answer is at most a few steps away.
    constexpr int kSteps = 4;
    double below = quotient;
    double above = quotient;
    for (int step = 0; step <= kSteps; ++step) {
        if (effectValue(parameter, below) == wanted)
            return below;
        if (effectValue(parameter, above) == wanted)
            return above;
        below = std::nextafter(below, -HUGE_VAL);
        above = std::nextafter(above, HUGE_VAL);
    }
    return quotient;
}

} // namespace vorlane::frei0r
