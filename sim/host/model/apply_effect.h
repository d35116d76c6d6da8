// What the host does when a user applies the effect to a layer, and when a project holding it is
// saved and opened again.
#pragma once

#include "model/host_core.h"
#include "model/instance.h"

#include <optional>
#include <vector>

namespace vorlane::sim {

struct StepOutcome {
    std::string step; // the command's name
    CommandOutcome outcome;
};

struct ApplyResult {
    // The instance, or null when a command of its set-up failed: the host then sends it nothing
    // more and has taken back what its set-up made.
    Instance* instance = nullptr;
    std::vector<StepOutcome> steps;
    // The first command that failed, if any.
    const StepOutcome* failure() const;
    // What the user is told of that failure: the command and its error code; empty when none.
    std::string failureMessage() const;
};

// Global setup (until it has succeeded once for the loaded module), a new instance, Parameters
// setup, Sequence setup and the first Update parameters UI. The host stops at the first command
// that fails; a failed Global setup makes no instance, and an instance whose set-up failed is
// removed (with Sequence setdown when its Sequence setup had succeeded).
ApplyResult applyEffect(HostCore& host);

// Sequence flatten, setdown, resetup from the flattened copy and Update parameters UI. The flat
// bytes are handed back through flat.
ApplyResult reloadInstance(Instance& instance, std::optional<std::vector<uint8_t>>& flat);

} // namespace vorlane::sim
