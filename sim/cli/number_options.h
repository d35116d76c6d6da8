// Checks for options whose values are numbers, so that a number typed means what it says: no NaN
// or infinity, no silent wrap-around of integers, no octal or hexadecimal, no time the host would
// clamp. Each refuses the option's text with the range it accepts, as its help shows.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace vorlane::sim::cli {

// A decimal whole number from low to high, written in digits (and a leading minus sign).
CLI::Validator wholeNumber(long long low, unsigned long long high);

// A finite number from low to high.
CLI::Validator finiteNumber(double low, double high);

// A time in seconds the host can count (see kLatestSeconds in host_time.h).
CLI::Validator hostSeconds();

// A number as people write it: up to ten significant digits, no trailing zeros ("0.5", "71582.788").
std::string numberText(double number);

} // namespace vorlane::sim::cli
