// What a person types into a number field: a decimal number, or simple arithmetic of decimal
// numbers, read the same in every locale.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vorlane::sim {

// Longer text is refused before it is read, so that no text costs more than this to read.
constexpr size_t kMaxNumberTextLength = 256;
// Parentheses nested deeper are refused.
constexpr int kMaxNumberTextNesting = 32;

// The value of typed text. Numbers are digits with "." as the decimal point and an optional
// exponent ("2.5", ".5", "7.", "1e3"); they combine with + and - (also the minus sign −), * and /
// (also × and ÷) in the usual order, and with parentheses; a number or a parenthesised group may
// have one sign in front of it ("-3", "2*-3", "-(1+2)"). Blanks around them are ignored. The text is
// read once from left to right.
//
// Nothing, with why in a sentence about the text, for empty text, anything else (a comma, letters,
// "inf", "nan", a second sign, trailing characters), a division by zero, and a result or a step of
// the arithmetic beyond what a double holds.
std::optional<double> numberOfText(const std::string& text, std::string& why);

} // namespace vorlane::sim
