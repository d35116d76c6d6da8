// Text made safe to print as UTF-8, and cut short to quote in a message. The JavaScript engine hands out CESU-8: a
// character beyond the Basic Multilingual Plane (an emoji) comes as two encoded UTF-16 surrogates of three bytes each,
// which no UTF-8 reader accepts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlane::sim {

// The text as valid UTF-8: surrogate pairs joined into the one character they stand for, and every
// byte or lone surrogate that is not valid UTF-8 replaced by U+FFFD. Valid UTF-8 comes back unchanged.
std::string toValidUtf8(std::string_view text);

// The most characters of a file's text a message quotes.
constexpr size_t kMostQuotedCharacters = 100;

// Text from a file as a message quotes it: whole up to kMostQuotedCharacters characters, else its
// first ones and an ellipsis, never cutting a character's bytes apart; so that a message stays a
// sentence whatever the file holds (a 15 MiB string where a number belongs).
std::string excerpt(std::string_view text);

} // namespace vorlane::sim
