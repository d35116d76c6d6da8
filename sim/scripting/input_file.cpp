#include "input_file.h"

#include "files/input_limits.h"
#include "files/safe_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorlane::sim {

namespace {

const std::string kTooLarge = "is larger than " + std::to_string(kMaxInputFileBytes) + " bytes";

} // namespace

std::string readInputFile(const std::string& path)
{
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        throw InputFileError(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat status {};
    if (fstat(file.get(), &status) == 0 && S_ISDIR(status.st_mode))
        throw InputFileError("is a folder, not a file");

    // Read in chunks and stop one byte past the limit: the file's claimed size is not trusted.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= kMaxInputFileBytes) {
        const size_t wanted = std::min(sizeof chunk, kMaxInputFileBytes + 1 - text.size());
        const ssize_t got = read(file.get(), chunk, wanted);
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
    } catch (const nlohmann::json::exception& error) {
        throw InputFileError(std::string("is not valid JSON (") + error.what() + ")");
    }
}

} // namespace vorlane::sim
