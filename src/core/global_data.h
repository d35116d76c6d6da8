// The module's global data block, kept by the host from Global setup to Global setdown.
#pragma once

#include "host/host_services.h"

namespace vorlane {

// Allocates the 16-byte block, stores it in the output record and leaves it locked with a 64-bit zero
// in bytes 8 to 15.
PF_Err createGlobalData(SuiteCache& suites, PF_OutData* outData);

PF_Err globalSetdown(PF_InData* inData);

} // namespace vorlane
