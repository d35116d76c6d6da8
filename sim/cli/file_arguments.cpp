#include "file_arguments.h"

#include "cli_context.h"
#include "input_limits.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace vorlane::sim::cli {

namespace {

namespace fs = std::filesystem;

// One byte more than scripts and projects may hold, so that their readers see a longer input and
// refuse it.
constexpr size_t kReadLimit = kMaxInputFileBytes + 1;

} // namespace

CLI::Validator inputFile()
{
    return CLI::Validator(
        [](std::string& path) { return path == kStandardInput ? std::string() : CLI::ExistingFile(path); },
        "FILE (- for standard input)");
}

std::string readInputText(const std::string& path, const std::string& what)
{
    std::ifstream file;
    if (path != kStandardInput) {
        std::error_code error;
        if (fs::is_directory(path, error))
            throw InputError(what + " " + path + " is a folder, not a file");
        file.open(path, std::ios::binary);
        if (!file)
            throw InputError("cannot read " + what + " " + path);
    }
    std::istream& in = path == kStandardInput ? std::cin : file;
    std::string text(kReadLimit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        throw InputError("cannot read " + what + " " + path);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

void checkOutputFile(const std::string& path, const std::string& what, bool makeFolder)
{
    if (path.empty())
        throw InputError(what + " is empty: give a file name");
    std::error_code error;
    if (fs::is_directory(path, error))
        throw InputError(what + " " + path + " is a folder");
    const fs::path folder = fs::path(path).parent_path();
    if (folder.empty())
        return;
    if (makeFolder && !fs::exists(folder, error))
        fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error))
        throw InputError(what + " " + path + " is in a folder that does not exist");
}

} // namespace vorlane::sim::cli
