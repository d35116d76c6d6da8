/*
 * Builds CLI11 validators for numeric options. wholeNumber parses decimal digits with from_chars;
 * numberRange reads doubles with strtod and refuses values that are not finite. Both return an
 * error that names the accepted range, and that range is also the validator's description shown in
 * help.
 */
#include "number_options.h"

#include "model/instance.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vorlane::sim::cli {

namespace {

// The text as a double when all of it is one number (strtod also reads "nan" and "inf", refused
// by the callers' range checks).
bool readNumber(const std::string& text, double& number)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    // Accepts only when strtod consumed the whole text, so "2s" or "1.5 " is refused.
    return end == text.c_str() + text.size();
}

CLI::Validator numberRange(double low, double high, const std::string& unit)
{
    const std::string range = numberText(low) + " to " + numberText(high) + unit;
    return CLI::Validator(
        [low, high, range](std::string& text) {
            double number = 0.0;
            if (!readNumber(text, number) || !std::isfinite(number) || number < low || number > high)
                return "must be a number from " + range + ", not \"" + text + "\"";
            return std::string();
        },
        "in [" + numberText(low) + " - " + numberText(high) + "]");
}

} // namespace

CLI::Validator wholeNumber(long long low, unsigned long long high)
{
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [low, high, range](std::string& text) {
            const char* first = text.data();
            const char* last = text.data() + text.size();
            bool inRange = false;
            // from_chars into an unsigned type does not take a minus sign, so negative text is
            // parsed as signed and only the lower bound matters. A leading '+' is refused.
            if (!text.empty() && text[0] == '-') {
                long long number = 0;
                const auto [end, error] = std::from_chars(first, last, number);
                inRange = error == std::errc() && end == last && number >= low;
            } else if (!text.empty() && text[0] != '+') {
                unsigned long long number = 0;
                const auto [end, error] = std::from_chars(first, last, number);
                // With low 1, "0" passes the upper bound but fails 0 >= 1; a low of 0 or less
                // needs no check here.
                inRange = error == std::errc() && end == last && number <= high &&
                          (low <= 0 || number >= static_cast<unsigned long long>(low));
            }
            return inRange ? std::string() : "must be a whole number from " + range + ", not \"" + text + "\"";
        },
        "in [" + std::to_string(low) + " - " + std::to_string(high) + "]");
}

CLI::Validator finiteNumber(double low, double high)
{
    return numberRange(low, high, "");
}

CLI::Validator hostSeconds()
{
    return numberRange(-kLatestSeconds, kLatestSeconds, " seconds (the host's time range)");
}

std::string numberText(double number)
{
    char text[32];
    // %.10g drops trailing zeros, so 0.5 prints as "0.5" and 86400 as "86400".
    std::snprintf(text, sizeof text, "%.10g", number);
    return text;
}

} // namespace vorlane::sim::cli
