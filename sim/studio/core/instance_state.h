// Everything a user's edit can change in an instance: every parameter stream and the sequence data.
// Undo keeps one of these per step and puts it back in place, so the instance (and the way its
// expressions drift) stays the same one.
#pragma once

#include "model/instance.h"

#include <optional>
#include <string>
#include <vector>

namespace vorlane::studio {

struct InstanceState {
    std::vector<sim::ParamStream> streams;
    std::optional<std::vector<uint8_t>> sequence; // the flattened sequence data
    std::string project;                          // the same as a project file, to compare states
};

// Throws std::runtime_error when the effect cannot flatten its sequence data.
InstanceState captureState(sim::Instance& instance);
// The parameter streams alone, as they are now.
std::vector<sim::ParamStream> streamsOf(const sim::Instance& instance);

// Puts the streams back and sets the sequence data up again from its flat copy, as the host does
// when it opens a project: Sequence setdown, Sequence resetup, Update parameters UI. Throws
// std::runtime_error naming the command that failed.
void restoreState(sim::Instance& instance, const InstanceState& state);

} // namespace vorlane::studio
