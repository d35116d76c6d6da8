// The simulated host as programs and tests make it: the host's core with every suite and input
// record callback it serves.
#pragma once

#include "model/host_core.h"

#include <string>

namespace vorlane::sim {

class Host : public HostCore {
public:
    explicit Host(const std::string& modulePath);
};

} // namespace vorlane::sim
