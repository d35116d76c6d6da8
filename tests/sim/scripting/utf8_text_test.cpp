// Text that reaches JSON output is valid UTF-8, whatever the JavaScript engine handed out; text
// quoted in a message is cut short between characters.
#include "utf8_text.h"

#include <gtest/gtest.h>

namespace vorlane::sim {
namespace {

// The engine writes a character above U+FFFF as two three-byte surrogate encodings. toValidUtf8
// must join such a pair into one four-byte character and replace anything that is not valid.
TEST(Utf8Text, SurrogatePairsAreJoinedAndInvalidBytesReplaced)
{
    // These are the bytes of the replacement character that invalid input turns into.
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text", "wiggle(2, 50)", "wiggle(2, 50)"},
        {"two-byte character", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"three-byte character", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
        {"four-byte character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"the engine's encoding of U+1F600", "a \xED\xA0\xBD\xED\xB8\x80 b", "a \xF0\x9F\x98\x80 b"},
        {"the highest pair, U+10FFFF", "\xED\xAF\xBF\xED\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a high surrogate alone", "x\xED\xA0\xBDy", "x" + replacement + "y"},
        {"a low surrogate alone", "\xED\xB8\x80", replacement},
        {"a high surrogate before another character", "\xED\xA0\xBD\xC3\xA9", replacement + "\xC3\xA9"},
        {"two high surrogates", "\xED\xA0\xBD\xED\xA0\xBD", replacement + replacement},
        {"a stray continuation byte", "a\x80z", "a" + replacement + "z"},
        {"an overlong encoding", "\xC0\xAF", replacement + replacement},
        {"a character cut short at the end", "ok\xE2\x82", "ok" + replacement + replacement},
        {"a byte no UTF-8 uses", "\xFF", replacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"a NUL byte stays", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // The replacement counts show how much each replacement covers. A lone surrogate's three bytes
    // give one replacement, but an overlong pair, a cut-short character, or a sequence past
    // U+10FFFF gives one replacement per byte; the last of these gives four.
    for (const auto& c : cases)
        EXPECT_EQ(toValidUtf8(c.in), c.out) << c.what;
}

TEST(Utf8Text, AQuoteIsCutAfterAHundredCharactersAndNeverInsideOne)
{
    // excerpt appends this only when it has cut the text, so exactly 100 characters get none.
    const std::string ellipsis = "\xE2\x80\xA6";
    // 150 two-byte characters make 300 bytes. The expected 200-byte prefix shows that the limit
    // counts characters, not bytes.
    std::string accents;
    for (int i = 0; i < 150; ++i)
        accents += "\xC3\xA9";
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"short text", "format", "format"},
        {"a hundred characters", std::string(100, 'x'), std::string(100, 'x')},
        {"a hundred and one", std::string(101, 'x'), std::string(100, 'x') + ellipsis},
        {"fifteen megabytes", std::string(15u << 20, '7'), std::string(100, '7') + ellipsis},
        {"two-byte characters", accents, accents.substr(0, 200) + ellipsis},
        {"a four-byte character across the hundredth", std::string(99, 'x') + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         std::string(99, 'x') + "\xF0\x9F\x98\x80" + ellipsis},
    };
    // In the four-byte case, the 100th character takes bytes 99 to 102, counting from 0. It is
    // kept whole before the ellipsis, never split.
    for (const auto& c : cases)
        EXPECT_EQ(excerpt(c.in), c.out) << c.what;
}

} // namespace
} // namespace vorlane::sim
