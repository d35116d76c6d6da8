// What the host does when a user applies the effect to a layer, and when a project holding it is
// saved and opened again.
#pragma once

#include "host.h"
#include "instance.h"

#include <optional>
#include <vector>

namespace vorlane::sim {

struct StepOutcome {
    std::string step; // the command's name
    CommandOutcome outcome;
};

struct ApplyResult {
    Instance* instance = nullptr;
    std::vector<StepOutcome> steps;
    // The first command that failed, if any.
    const StepOutcome* failure() const;
};

// Global setup (once per loaded module), a new instance, Parameters setup, Sequence setup and the
// first Update parameters UI.
ApplyResult applyEffect(Host& host);

// Sequence flatten, setdown, resetup from the flattened copy and Update parameters UI. The flat
// bytes are handed back through flat.
ApplyResult reloadInstance(Instance& instance, std::optional<std::vector<uint8_t>>& flat);

} // namespace vorlane::sim
