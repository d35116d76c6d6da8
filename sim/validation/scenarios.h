// The pieces of a user's session that several checks run: applying the effect, an edit gesture, a
// draw, saving and reopening, rendering.
#pragma once

#include "assembly/host.h"
#include "model/instance.h"

#include <functional>
#include <string>
#include <vector>

namespace vorlane::sim {

struct Scenario {
    std::string name;
    // Brings a fresh host to the point where the scenario starts (not part of what is checked).
    std::function<Instance*(Host&)> prepare;
    // The commands under test.
    std::function<void(Host&, Instance*)> run;
};

std::vector<Scenario> sessionScenarios();

// Applies the effect and fails the check when a step fails.
Instance& applyForCheck(Host& host);

// The whole session in one go: every scenario after the other on one instance.
void runWholeSession(Host& host);

} // namespace vorlane::sim
