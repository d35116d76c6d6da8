/*
 * Registers every suite the host offers by calling each group's registering function.
 */
#include "suites/suite_tables.h"

namespace vorlane::sim {

void registerHostSuites(SuiteRegistry& registry)
{
    registerPFSuites(registry);
    registerAegpSuites(registry);
    registerCustomUISuites(registry);
    registerDrawbotSuites(registry);
}

} // namespace vorlane::sim
