// Text made safe to print as UTF-8. The JavaScript engine hands out CESU-8: a character beyond the
// Basic Multilingual Plane (an emoji) comes as two encoded UTF-16 surrogates of three bytes each,
// which no UTF-8 reader accepts.
#pragma once

#include <string>
#include <string_view>

namespace vorlane::sim {

// The text as valid UTF-8: surrogate pairs joined into the one character they stand for, and every
// byte or lone surrogate that is not valid UTF-8 replaced by U+FFFD. Valid UTF-8 comes back unchanged.
std::string toValidUtf8(std::string_view text);

} // namespace vorlane::sim
