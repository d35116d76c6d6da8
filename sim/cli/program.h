// The vorlane-sim program: its commands and options parsed from the command line and run, with
// the exit status to end with.
#pragma once

namespace vorlane::sim::cli {

int runProgram(int argc, char** argv);

} // namespace vorlane::sim::cli
