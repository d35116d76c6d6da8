// Files named on the command line: "-" for standard input where a file is read, and outputs checked
// before any work is done, so that a mistyped path is an input error that names the user's path.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace vorlane::sim::cli {

// The name that stands for standard input.
constexpr const char* kStandardInput = "-";

// An existing file to read, or "-".
CLI::Validator inputFile();

// The text of the file, or of standard input for "-", within the bounds of every input file: a folder,
// an unreadable or a too large file is an input error; `what` names the file's role ("the script").
std::string readInputText(const std::string& path, const std::string& what);

// Throws an input error unless a file can be written at path: the name is not empty, is not a folder,
// and its folder exists (with makeFolder, a missing folder is created). `what` names the argument
// ("--out", "the project file").
void checkOutputFile(const std::string& path, const std::string& what, bool makeFolder);

} // namespace vorlane::sim::cli
