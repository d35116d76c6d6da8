// Where the programs find the effect module when none is named: beside them in the build folder, or
// where an installation puts it.
#pragma once

#include <string>

namespace vorlane::sim {

// The module for a program at programFolder: the installed one (lib/vorlane/ beside the program's
// bin/) when it exists, else the build folder's (lib/ beside bin/). When neither exists, the build
// folder's path, so that the error names where it was looked for.
std::string moduleBesideProgram(const std::string& programFolder);

// The same for the running program, from /proc/self/exe.
std::string moduleBesideThisProgram();

} // namespace vorlane::sim
