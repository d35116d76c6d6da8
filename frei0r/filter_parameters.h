// The filter's parameters as frei0r hosts see them: names, kinds and how each maps onto the effect's
// own parameter. Hosts save parameters by name in users' projects, so names and order never change.
#pragma once

#include <array>

namespace vorlane::frei0r {

enum class ParameterKind { Number, Switch, Text };

struct FilterParameter {
    const char* name;
    const char* explanation;
    ParameterKind kind;
    int effectIndex;    // the effect's parameter it sets
    double effectUnits; // the effect's value is the filter's value times this (numbers only)
    bool wholeNumber;   // the effect takes it rounded to a whole number
};

constexpr int kFilterParameterCount = 6;
constexpr int kGradientParameter = 5;

const std::array<FilterParameter, kFilterParameterCount>& filterParameters();

// The effect's value for a filter value of a number parameter: scaled, and rounded where the effect
// counts in whole numbers.
double effectValue(const FilterParameter& parameter, double filterValue);

// A filter value that gives exactly this effect value back through effectValue, where one exists
// near the plain quotient; the plain quotient otherwise.
double filterValue(const FilterParameter& parameter, double effectValue);

} // namespace vorlane::frei0r
