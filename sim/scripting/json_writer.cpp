/*
 * Builds JSON text by appending to one string as calls arrive. Each begin pushes a flag onto first
 * and each end pops it, and separate() puts ", " before every value but the first of its
 * container. A key writes its name through value() and then sets afterKey, so the value that
 * follows skips the separator and sits right after ": ". Numbers go through number() or the
 * integer overloads, never through a shared formatter.
 */
#include "json_writer.h"

#include "utf8_text.h"

#include <cmath>
#include <cstdio>

namespace vorlane::sim {

// Example: beginObject, key("a"), value(1), key("b") gives {"a": 1, "b": . The first key clears
// the container's flag without a comma, the 1 returns early on afterKey, and the second key finds
// the flag false. At top level, with first empty, nothing is written between values.
void JsonWriter::separate()
{
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!first.empty()) {
        if (!first.back())
            text_ += ", ";
        first.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject()
{
    separate();
    text_ += '{';
    first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    text_ += '}';
    first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    separate();
    text_ += '[';
    first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    text_ += ']';
    first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(const std::string& name)
{
    value(name);
    text_ += ": ";
    afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(const std::string& text)
{
    separate();
    text_ += '"';
    // Bytes are made valid UTF-8 first. Bytes of 0x80 and above then pass through unescaped, since
    // the unsigned test below catches only 0x00 to 0x1f.
    for (const char c : toValidUtf8(text)) {
        switch (c) {
        case '"':
            text_ += "\\\"";
            break;
        case '\\':
            text_ += "\\\\";
            break;
        case '\n':
            text_ += "\\n";
            break;
        case '\r':
            text_ += "\\r";
            break;
        case '\t':
            text_ += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                text_ += escaped;
            } else {
                text_ += c;
            }
        }
    }
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::value(const char* text)
{
    return value(std::string(text));
}

JsonWriter& JsonWriter::value(bool flag)
{
    separate();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number)
{
    separate();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::number(double number)
{
    if (!std::isfinite(number))
        return null();
    separate();
    char text[40];
    // %.17g writes 100.0 as 100 and 0.1 as 0.10000000000000001, so each double reads back
    // unchanged.
    std::snprintf(text, sizeof text, "%.17g", number);
    text_ += text;
    return *this;
}

JsonWriter& JsonWriter::null()
{
    separate();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::bytes(const std::vector<int>& values)
{
    beginArray();
    for (int v : values)
        value(v);
    return endArray();
}

std::string toHex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High nibble first: 0xa5 gives "a5".
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

} // namespace vorlane::sim
