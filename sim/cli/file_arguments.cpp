#include "file_arguments.h"

#include "cli_context.h"
#include "input_file.h"

#include <filesystem>

namespace vorlane::sim::cli {

namespace {

namespace fs = std::filesystem;

} // namespace

CLI::Validator inputFile()
{
    return CLI::Validator(
        [](std::string& path) { return path == kStandardInput ? std::string() : CLI::ExistingFile(path); },
        "FILE (- for standard input)");
}

std::string readInputText(const std::string& path, const std::string& what)
{
    try {
        return readInputFile(path == kStandardInput ? "/dev/stdin" : path);
    } catch (const InputFileError& error) {
        throw InputError(what + " " + path + " " + error.what());
    }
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
