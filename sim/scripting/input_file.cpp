#include "input_file.h"

#include "files/input_limits.h"
#include "files/input_open.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace vorlane::sim {

namespace {

const std::string kTooLarge = "is larger than " + std::to_string(kMaxInputFileBytes) + " bytes";

// The place of the character at a position counted from 1 (the parser's count of the characters it
// read, the last of them the one it stumbled on), as an editor shows it: lines and columns from 1.
std::string placeIn(const std::string& text, size_t position)
{
    const size_t at = std::min(position == 0 ? 0 : position - 1, text.size());
    const size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1; // npos + 1 is 0: the first line
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

} // namespace

std::string readInputFile(const std::string& path)
{
    FileDescriptor file;
    try {
        file = openRegularFile(path);
    } catch (const UnreadableFileError& error) {
        throw InputFileError(error.what());
    }
    return readInputFrom(file.get());
}

std::string readInputFrom(int fd)
{
    // Read in chunks and stop one byte past the limit: the file's claimed size is not trusted.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= kMaxInputFileBytes) {
        const size_t wanted = std::min(sizeof chunk, kMaxInputFileBytes + 1 - text.size());
        const ssize_t got = read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw InputFileError(std::string("cannot be read (") + std::strerror(errno) + ")");
        if (got == 0)
            return text;
        text.append(chunk, static_cast<size_t>(got));
    }
    throw InputFileError(kTooLarge);
}

nlohmann::json parseInputJson(const std::string& text)
{
    if (text.size() > kMaxInputFileBytes)
        throw InputFileError(kTooLarge);
    // The callback sees each array and object as it opens, with the number of those around it.
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::array_start ||
             event == nlohmann::json::parse_event_t::object_start) &&
            depth >= kMaxJsonDepth)
            throw InputFileError("nests arrays and objects deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::parse_error& error) {
        const std::string where = placeIn(text, error.byte);
        throw JsonSyntaxError("is not valid JSON (an error at " + where + ")", where);
    }
}

} // namespace vorlane::sim
