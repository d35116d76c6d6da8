/*
 * Captures an instance's parameter streams, flattened sequence data and project text as one
 * InstanceState, and writes the streams and sequence data back into the same instance. Each effect
 * command goes through require, which turns a non-zero code into an exception naming that command.
 */
#include "instance_state.h"

#include "project_file.h"

#include <stdexcept>

namespace vorlane::studio {

namespace {

void require(const sim::CommandOutcome& outcome, const char* command)
{
    if (outcome.code != PF_Err_NONE)
        throw std::runtime_error(std::string(command) + " failed with code " + std::to_string(outcome.code));
}

} // namespace

std::vector<sim::ParamStream> streamsOf(const sim::Instance& instance)
{
    std::vector<sim::ParamStream> streams;
    for (int i = 0; i < instance.streams().count(); ++i)
        streams.push_back(instance.streams().at(i));
    return streams;
}

InstanceState captureState(sim::Instance& instance)
{
    InstanceState state;
    state.streams = streamsOf(instance);
    require(instance.sequenceFlatten(state.sequence), "Sequence flatten");
    state.project = sim::projectJson(instance);
    return state;
}

void restoreState(sim::Instance& instance, const InstanceState& state)
{
    // Streams are matched by index, so a state with another count is refused before anything is
    // written.
    if (static_cast<int>(state.streams.size()) != instance.streams().count())
        throw std::runtime_error("the saved state holds another number of parameters");
    for (int i = 0; i < instance.streams().count(); ++i)
        instance.streams().at(i) = state.streams[static_cast<size_t>(i)];
    // The live sequence data is set down before resetup rebuilds it from the flat copy, and the UI
    // is updated last. A command failing here leaves the streams already replaced.
    require(instance.sequenceSetdown(), "Sequence setdown");
    require(instance.sequenceResetup(state.sequence), "Sequence resetup");
    require(instance.updateParamsUI(), "Update parameters UI");
}

} // namespace vorlane::studio
