// Reading the JSON files other people write (projects, scripts) within fixed bounds: never more
// than the size limit plus one byte, never nested deeper than the depth limit, whatever the file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vorlane::sim {

// A file or text refused by these bounds, or unreadable. The message is said of the file, to follow
// its name: "is larger than 16777216 bytes", "is not valid JSON (an error at line 3, column 14)".
struct InputFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Text that is not JSON: the message says where, as people count, and where says it alone
// ("line 3, column 14").
struct JsonSyntaxError : InputFileError {
    JsonSyntaxError(const std::string& message, std::string where) : InputFileError(message), where(std::move(where)) {}
    std::string where;
};

// The whole file, read at most to kMaxInputFileBytes plus one byte, so that a huge file is refused
// quickly and in little memory. Only a regular file is read: a folder, a pipe, a device or a socket
// is refused at once, without waiting on it.
std::string readInputFile(const std::string& path);

// The same from an open descriptor of any kind (standard input, which may be a pipe).
std::string readInputFrom(int fd);

// The most elements an array that is a member of the root object may hold ("steps": at most
// 100000). Every array under that name counts, one a later member of the same name replaces too.
struct JsonArrayLimit {
    std::string member;
    std::size_t most;
    std::string refusal; // said of the file: "has more than 100000 steps"
};

// What one kind of file may hold, checked as each value is read, so that a file beyond it is
// refused before the rest is read and built: a file of that kind holds far fewer values, and
// building and freeing millions of them would take seconds and hundreds of megabytes.
struct JsonLimits {
    std::size_t mostValues;    // of every kind: arrays, objects and what they hold, strings, numbers
    std::string tooManyValues; // said of the file
    std::vector<JsonArrayLimit> arrays;
};

// Parses text of at most kMaxInputFileBytes in time linear in its length, whatever its shape, and
// refuses as it reads (throwing InputFileError): arrays and objects nested deeper than kMaxJsonDepth
// as soon as they open, a value beyond the limits as soon as it comes, a number too large for a
// double. Text that is not JSON throws JsonSyntaxError. Of an object's members of one name the last is kept.
nlohmann::json parseInputJson(const std::string& text, const JsonLimits& limits);

} // namespace vorlane::sim
