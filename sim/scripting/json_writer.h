// Beside nlohmann because its dump() writes 100.0 and 0.1 where saved files hold 100 and 0.10000000000000001.
// Writes JSON text with numbers exactly as the host reports them: integers as integers, floats
// with 17 significant digits (so they read back to the same double).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlane::sim {

class JsonWriter {
public:
    JsonWriter() = default;
    // Writes the fields of an object without its braces, to be joined with others into one object.
    struct Fields {};
    explicit JsonWriter(Fields) : first{true} {}

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next value inside an object.
    JsonWriter& key(const std::string& name);

    // Text is written as valid UTF-8 (see toValidUtf8), whatever bytes it holds.
    JsonWriter& value(const std::string& text);
    JsonWriter& value(const char* text);
    JsonWriter& value(bool flag);
    JsonWriter& value(int64_t number);
    JsonWriter& value(int number) { return value(static_cast<int64_t>(number)); }
    JsonWriter& value(uint32_t number) { return value(static_cast<int64_t>(number)); }
    JsonWriter& number(double number); // 17 significant digits; null when not finite
    JsonWriter& null();
    JsonWriter& bytes(const std::vector<int>& values); // an array of integers

    const std::string& text() const { return text_; }

private:
    void separate();
    std::string text_;
    std::vector<bool> first; // per open container: no value written yet
    bool afterKey = false;
};

// Lower-case hexadecimal of bytes, two digits each.
std::string toHex(const std::vector<uint8_t>& bytes);

} // namespace vorlane::sim
