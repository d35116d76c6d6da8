// Runs one check in a process of its own, so that a crash is reported as that check's failure, and
// a check that runs past its time limit (a module that hangs in a command) is killed with its whole
// process group and reported with the command the module was in.
#pragma once

#include "validation.h"

#include <cstdint>

namespace vorlane::sim {

CheckResult runIsolated(const Check& check, const ValidationOptions& options, uint64_t seed);

} // namespace vorlane::sim
