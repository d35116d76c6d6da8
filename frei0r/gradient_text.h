// The gradient as one line of text, the form the filter's string parameter takes: the stops separated
// by blanks, each RRGGBB/opacity/position (opacity 0..100, position 0..1), e.g.
// "0000ff/100/0 ff0000/100/1". Read and written the same in every locale.
#pragma once

#include "streams/gradient_streams.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::frei0r {

// Longer texts are refused before they are read: 32 stops take well under this.
constexpr std::size_t kLongestGradientText = 4096;

struct GradientReading {
    // The stops to use; nothing when the text has no plain meaning and the default should be used.
    bool usable = false;
    std::vector<sim::StreamStop> stops;
    // What was wrong and what is used instead; empty when the text was read as it is.
    std::string problem;
};

// Reads a text of at most kLongestGradientText characters (a longer one is refused whole). Stops
// beyond the effect's 32 are left out, opacities and positions outside their ranges are clamped, and
// stops out of order are sorted by position (a tie keeps the written order): each said in problem.
GradientReading readGradientText(std::string_view text);

// The text of the stops: numbers in their shortest exact decimal form, colours in lower-case hex.
std::string gradientText(const std::vector<sim::StreamStop>& stops);

} // namespace vorlane::frei0r
