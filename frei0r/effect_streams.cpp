/*
 * Declares the effect's parameters into a sim::ParamStreams by running the effect's own
 * parametersSetup against a minimal PF_InData whose effect_ref is the streams' address, so each
 * add_param call lands in them through appendParameter. Once declaration is done, the rig's
 * expressions are installed for the declared "Loop" default. installEffectExpressions is also
 * called on its own whenever "Loop" changes later.
 */
#include "effect_streams.h"

#include "params/parameter_indices.h"
#include "params/parameter_table.h"
#include "params/rig_expressions.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace vorlane::frei0r {

namespace {

// Only valid for effect_ref values made by declareEffectParameters, which stores the streams'
// address there.
sim::ParamStreams& streamsOf(PF_ProgPtr effectRef)
{
    return *reinterpret_cast<sim::ParamStreams*>(effectRef);
}

// Only appending (index -1) is accepted; any other index or a null definition gets
// PF_Err_BAD_CALLBACK_PARAM.
PF_Err appendParameter(PF_ProgPtr effectRef, A_long index, PF_ParamDefPtr def)
{
    if (index != -1 || def == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    return streamsOf(effectRef).add(*def);
}

// The custom control draws nothing here: there is no panel.
PF_Err acceptCustomControl(PF_ProgPtr, PF_CustomUIInfo*)
{
    return PF_Err_NONE;
}

A_char* copyName(A_char* destination, const A_char* source)
{
    return std::strcpy(destination, source);
}

} // namespace

void declareEffectParameters(sim::ParamStreams& streams)
{
    PF_UtilCallbacks utils{};
    utils.ansi.strcpy = copyName;
    PF_InData in{};
    in.utils = &utils;
    in.effect_ref = reinterpret_cast<PF_ProgPtr>(&streams);
    in.inter.add_param = appendParameter;
    in.inter.register_ui = acceptCustomControl;
    PF_OutData out{};
    if (const PF_Err err = parametersSetup(&in, &out))
        throw std::runtime_error("the effect's parameters could not be declared (error " + std::to_string(err) + ")");
    // Read only after setup, because kLoop's stream exists only once parametersSetup has declared
    // it.
    installEffectExpressions(streams, streams.at(param::kLoop).def.u.bd.value != 0);
}

void installEffectExpressions(sim::ParamStreams& streams, bool loop)
{
    for (const ParameterExpression& installed : rigExpressions(loop)) {
        sim::ParamStream& stream = streams.at(installed.index);
        stream.hasExpression = true;
        stream.expressionEnabled = true;
        stream.expression = installed.text;
    }
}

} // namespace vorlane::frei0r
