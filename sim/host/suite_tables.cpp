/*
 * Registers every host suite table, the PF suites before the AEGP suites.
 */
#include "suite_tables.h"

namespace vorlane::sim {

void registerHostSuites(SuiteRegistry& registry)
{
    registerPFSuites(registry);
    registerAegpSuites(registry);
}

} // namespace vorlane::sim
