// Reading the JSON files other people write (projects, scripts) within fixed bounds: never more
// than the size limit plus one byte, never nested deeper than the depth limit, whatever the file.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>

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

// Parses text of at most kMaxInputFileBytes, refusing arrays and objects nested deeper than
// kMaxJsonDepth as soon as the parser meets them, before they take memory; text that is not JSON
// throws JsonSyntaxError.
nlohmann::json parseInputJson(const std::string& text);

} // namespace vorlane::sim
