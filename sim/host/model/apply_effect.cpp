/*
 * Drives the sequences of commands a host sends when an effect is applied and when an instance is
 * saved and reopened, collecting each command's outcome in an ApplyResult. applyEffect stops at
 * the first failure and removes the instance it made; reloadInstance sends all four commands
 * whatever they return.
 */
#include "model/apply_effect.h"

namespace vorlane::sim {

const StepOutcome* ApplyResult::failure() const
{
    // A failed step is any whose code is not PF_Err_NONE; the first in order is returned.
    for (const StepOutcome& step : steps)
        if (step.outcome.code != PF_Err_NONE)
            return &step;
    return nullptr;
}

std::string ApplyResult::failureMessage() const
{
    const StepOutcome* failed = failure();
    // For example, a Sequence setup returning 5 gives "Sequence setup failed with code 5".
    return failed != nullptr ? failed->step + " failed with code " + std::to_string(failed->outcome.code) : "";
}

ApplyResult applyEffect(HostCore& host)
{
    ApplyResult result;
    // Once Global setup has succeeded it is not sent again for later instances; a failed one is
    // tried again at the next apply.
    if (!host.globallySetUp()) {
        result.steps.push_back({commandName(PF_Cmd_GLOBAL_SETUP), host.globalSetup()});
        if (result.failure() != nullptr)
            return result;
    }
    Instance& instance = host.addInstance();
    // The host stops at the first command that fails.
    result.steps.push_back({commandName(PF_Cmd_PARAMS_SETUP), instance.paramsSetup()});
    if (result.failure() == nullptr)
        result.steps.push_back({commandName(PF_Cmd_SEQUENCE_SETUP), instance.sequenceSetup()});
    if (result.failure() == nullptr)
        result.steps.push_back({commandName(PF_Cmd_UPDATE_PARAMS_UI), instance.updateParamsUI()});
    if (result.failure() != nullptr) {
        // A half-made instance (a short parameter table, no sequence data) must never see a
        // Render or an Event.
        host.removeInstance(instance);
        return result;
    }
    result.instance = &instance;
    return result;
}

ApplyResult reloadInstance(Instance& instance, std::optional<std::vector<uint8_t>>& flat)
{
    ApplyResult result;
    result.instance = &instance;
    result.steps.push_back({commandName(PF_Cmd_SEQUENCE_FLATTEN), instance.sequenceFlatten(flat)});
    result.steps.push_back({commandName(PF_Cmd_SEQUENCE_SETDOWN), instance.sequenceSetdown()});
    result.steps.push_back({commandName(PF_Cmd_SEQUENCE_RESETUP), instance.sequenceResetup(flat)});
    result.steps.push_back({commandName(PF_Cmd_UPDATE_PARAMS_UI), instance.updateParamsUI()});
    return result;
}

} // namespace vorlane::sim
