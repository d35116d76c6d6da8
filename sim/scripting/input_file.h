// Reading the JSON files other people write (projects, scripts) within fixed bounds: never more
// than the size limit plus one byte, never nested deeper than the depth limit, whatever the file.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace vorlane::sim {

// A file or text refused by these bounds, or unreadable. The message is said of the file, to follow
// its name: "is larger than 16777216 bytes", "is not valid JSON (...)".
struct InputFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole file, read at most to kMaxInputFileBytes plus one byte, so that /dev/zero or a huge
// file is refused quickly and in little memory.
std::string readInputFile(const std::string& path);

// Parses text of at most kMaxInputFileBytes, refusing arrays and objects nested deeper than
// kMaxJsonDepth as soon as the parser meets them, before they take memory.
nlohmann::json parseInputJson(const std::string& text);

} // namespace vorlane::sim
