/*
 * Sets each parameter after the first back to its declared default through setParam, stopping with
 * an exception at the first one the effect refuses.
 */
#include "parameter_reset.h"

#include <optional>
#include <stdexcept>

namespace vorlane::studio {

namespace {

std::optional<sim::ParamValue> declaredDefault(const PF_ParamDef& def)
{
    // Only sliders, float sliders, checkboxes and colours have a default read here; any other type
    // is left as it is.
    switch (def.param_type) {
    case PF_Param_SLIDER:
        return sim::ParamValue::ofNumber(def.u.sd.dephault);
    case PF_Param_FLOAT_SLIDER:
        return sim::ParamValue::ofNumber(def.u.fs_d.dephault);
    case PF_Param_CHECKBOX:
        return sim::ParamValue::ofBoolean(def.u.bd.dephault != 0);
    case PF_Param_COLOR:
        return sim::ParamValue::ofColour(def.u.cd.dephault);
    default:
        return std::nullopt;
    }
}

} // namespace

void resetParameters(sim::Instance& instance)
{
    // Starts at 1, so the stream at 0 is never reset.
    for (int i = 1; i < instance.streams().count(); ++i) {
        const PF_ParamDef& def = instance.streams().at(i).def;
        const auto value = declaredDefault(def);
        if (!value)
            continue;
        const auto outcome = instance.setParam(i, *value);
        // An empty outcome is not a refusal. Only a non-zero code throws, and the parameters
        // before it stay reset.
        if (outcome && outcome->code != PF_Err_NONE)
            throw std::runtime_error(std::string("resetting \"") + def.name + "\" failed with code " +
                                     std::to_string(outcome->code));
    }
}

} // namespace vorlane::studio
