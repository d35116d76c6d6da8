/*
 * Implements the command-line file checks. Each failure from the lower file layer (InputFileError,
 * FileTargetError) is rethrown as InputError, so runProgram treats it as an input error. "-" is
 * let through wherever a file is read.
 */
#include "file_arguments.h"

#include "cli_context.h"
#include "files/output_target.h"
#include "input_file.h"

#include <unistd.h>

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
        return path == kStandardInput ? readInputFrom(STDIN_FILENO) : readInputFile(path);
    } catch (const InputFileError& error) {
        // For example, "the script edit.json " followed by the reading error.
        throw InputError(what + " " + path + " " + error.what());
    }
}

void checkOutputFile(const std::string& path, const std::string& what, bool makeFolder)
{
    if (path.empty())
        throw InputError(what + " is empty: give a file name");
    std::error_code error;
    // The error_code form returns false instead of throwing when the path cannot be inspected,
    // which leaves that case to checkFileTarget.
    if (fs::is_directory(path, error))
        throw InputError(what + " " + path + " is a folder");
    try {
        checkFileTarget(path, makeFolder);
    } catch (const FileTargetError& refused) {
        throw InputError(refused.what());
    }
}

void checkOutputFolder(const std::string& folder)
{
    try {
        checkFolderTarget(folder);
    } catch (const FileTargetError& refused) {
        throw InputError(refused.what());
    }
}

void makeFolderFor(const std::string& path)
{
    prepareOutputFolder(splitPath(path).folder);
}

void checkOutputFiles(const std::string& folder, const std::vector<std::string>& names)
{
    try {
        for (const std::string& name : names)
            checkFileTarget(folder + "/" + name, true);
    } catch (const FileTargetError& refused) {
        throw InputError(refused.what());
    }
}

} // namespace vorlane::sim::cli
