// Files named on the command line: "-" for standard input where a file is read, and outputs checked
// before any work is done, so that a mistyped path is an input error that names the user's path.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace vorlane::sim::cli {

// The name that stands for standard input.
constexpr const char* kStandardInput = "-";

// An existing file to read, or "-".
CLI::Validator inputFile();

// The text of the file, or of standard input for "-", within the bounds of every input file: a folder,
// an unreadable or a too large file is an input error; `what` names the file's role ("the script").
std::string readInputText(const std::string& path, const std::string& what);

// Throws an input error unless a file can be written at path: the name is not empty, is not a folder,
// its folder exists (with makeFolder, a missing folder is one that can be made: see makeFolderFor)
// and may be written into, and what is at the path is nothing or a regular file that is not
// read-only (a link, a pipe or a device is refused). `what` names the argument ("--out", "the
// project file").
void checkOutputFile(const std::string& path, const std::string& what, bool makeFolder);

// Throws an input error unless files can be written into the folder: a file where it or a parent
// should be, or a folder that cannot be written into, is refused. Makes nothing: a command refused
// for any reason leaves no trace.
void checkOutputFolder(const std::string& folder);

// Throws an input error unless each of the files named can be written in the folder (checked as
// checkOutputFile checks a file whose folder may be made).
void checkOutputFiles(const std::string& folder, const std::vector<std::string>& names);

// Makes the folder of the file at path, and its missing parents, once the work is done and the file
// is to be written.
void makeFolderFor(const std::string& path);

} // namespace vorlane::sim::cli
