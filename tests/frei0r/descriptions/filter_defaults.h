// The filter's own defaults, as a new instance holds them, for comparing with a host's description.
#pragma once

#include <string>

namespace vorlane::frei0r {

// The value a new instance gives a number or switch parameter, in the filter's units.
double defaultNumber(int index);

// The text a new instance gives a text parameter.
std::string defaultText(int index);

} // namespace vorlane::frei0r
