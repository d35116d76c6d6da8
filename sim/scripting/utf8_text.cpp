/*
 * Repairs text that may be CESU-8 or otherwise damaged into valid UTF-8, and shortens text for
 * quoting. toValidUtf8 walks the input with decode, which takes any well-formed sequence,
 * three-byte surrogates included; a high surrogate followed by a three-byte low one is joined, any
 * other surrogate and each undecodable byte becomes U+FFFD, and append encodes the result again.
 * excerpt counts characters by their lead bytes alone.
 */
#include "utf8_text.h"

#include <cstdint>

namespace vorlane::sim {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx, so keeping the top two bits and comparing them
    // with 10 tests for one.
    return (byte & 0xC0) == 0x80;
}

void append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // c is at most 0x10FFFF here, so four bytes is the most; U+1F600 comes out as F0 9F 98 80.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One character at the start of text, as UTF-8 allows it or as a three-byte surrogate; its length
// in bytes, or 0 when the bytes there are not one.
size_t decode(std::string_view text, char32_t& c)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80)
        return c = lead, 1;
    // C0 and C1 are left out because they could only start overlong two-byte forms; ED is let
    // through, so D800 to DFFF decode as three-byte characters, which the CESU-8 pairs need.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, lowest = 0x80, c = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, lowest = 0x800, c = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, lowest = 0x10000, c = lead & 0x07;
    else
        return 0;
    // A sequence cut off at the end of the text fails, and the caller then replaces it byte by
    // byte.
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // lowest rejects overlong forms: E0 80 80 decodes to 0, below 0x800; F4 90 80 80 passes the
    // lead check but exceeds 0x10FFFF.
    return c >= lowest && c <= 0x10FFFF ? length : 0;
}

bool isHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::string toValidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t c = 0;
        const size_t length = decode(text, c);
        // One U+FFFD per bad byte; decoding starts again at the very next byte.
        if (length == 0) {
            append(out, kReplacement);
            text.remove_prefix(1);
            continue;
        }
        text.remove_prefix(length);
        if (isHighSurrogate(c)) {
            char32_t low = 0;
            if (!text.empty() && decode(text, low) == 3 && isLowSurrogate(low)) {
                text.remove_prefix(3);
                // ED A0 BD then ED B8 80 decode to 0xD83D and 0xDE00, giving 0x10000 + (0x3D <<
                // 10) + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            } else {
                // The bytes after an unpaired high surrogate are left to decode on their own.
                c = kReplacement;
            }
        } else if (isLowSurrogate(c)) {
            c = kReplacement;
        }
        append(out, c);
    }
    return out;
}

std::string excerpt(std::string_view text)
{
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++at)
        if (!isContinuation(static_cast<unsigned char>(text[at])) && ++characters > kMostQuotedCharacters)
            return std::string(text.substr(0, at)) + "\xE2\x80\xA6"; // an ellipsis, U+2026
    // Text of at most kMostQuotedCharacters characters comes back whole, with no ellipsis.
    return std::string(text);
}

} // namespace vorlane::sim
