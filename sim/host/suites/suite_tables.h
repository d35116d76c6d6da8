// The function tables of every suite the host offers, registered by name and version.
#pragma once

#include "model/suite_registry.h"

namespace vorlane::sim {

void registerHostSuites(SuiteRegistry& registry);

// The parts, each in its own file.
void registerPFSuites(SuiteRegistry& registry);
void registerAegpSuites(SuiteRegistry& registry);
void registerCustomUISuites(SuiteRegistry& registry);
void registerDrawbotSuites(SuiteRegistry& registry);

} // namespace vorlane::sim
