/*
 * Builds the host core with the interact and util input callbacks, then registers every host
 * suite.
 */
#include "assembly/host.h"

#include "suites/input_callbacks.h"
#include "suites/suite_tables.h"

namespace vorlane::sim {

Host::Host(const std::string& modulePath) : HostCore(modulePath, InDataCallbacks{interactCallbacks(), utilCallbacks()})
{
    registerHostSuites(suites());
}

} // namespace vorlane::sim
