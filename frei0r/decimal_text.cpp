#include "decimal_text.h"

#include <charconv>

namespace vorlane::frei0r {

std::string decimalText(double value)
{
    // The longest plain decimal of a double (the smallest subnormal) has about 770 characters.
    char text[800];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return "0";
    return std::string(text, written.ptr);
}

} // namespace vorlane::frei0r
