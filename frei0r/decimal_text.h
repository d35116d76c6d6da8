// Numbers as hosts read them in the filter's arguments: plain decimals, never an exponent, in their
// shortest form that reads back exactly, the same in every locale.
#pragma once

#include <string>

namespace vorlane::frei0r {

std::string decimalText(double value);

} // namespace vorlane::frei0r
