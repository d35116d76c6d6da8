#include "params/expression_rig.h"

#include "core/sequence_data.h"
#include "host/host_services.h"
#include "params/parameter_indices.h"
#include "params/rig_expressions.h"
#include "params/seed.h"
#include "params/stream_operations.h"

namespace vorlane {

namespace {

bool loopIsOn(PF_ParamDef* params[])
{
    return params != nullptr && params[param::kLoop] != nullptr && params[param::kLoop]->u.bd.value != 0;
}

// The results of the stream operations are not examined: a failed step leaves that stream as it
// was and the rig goes on.
void installRig(PF_InData* inData, bool loop)
{
    for (const ParameterExpression& installed : rigExpressions(loop))
        installExpression(inData, installed.index, installed.text, true);

    setStreamHidden(inData, param::kTempColor, true);
    setStreamHidden(inData, param::kIntermediate, true);
    setStreamHidden(inData, param::kColorOut, false);

    for (int t = 0; t < param::kStopTriplets; ++t) {
        setStreamHidden(inData, param::stopColour(t), true);
        setStreamHidden(inData, param::stopOpacity(t), true);
        setStreamHidden(inData, param::stopPosition(t), true);
    }
}

} // namespace

PF_Err updateParamsUI(PF_InData* inData, PF_ParamDef* params[])
{
    // Fails here on a record without the basic suite, before the record's flags are written; the
    // stream operations below take their suites themselves.
    const SuiteCache check(inData->pica_basicP);

    // The record is read through the handle itself, without a host call, so that every Update
    // parameters UI after the first costs nothing.
    if (inData->sequence_data == nullptr || *inData->sequence_data == nullptr)
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    void* record = *inData->sequence_data;

    uint16_t flags = readSequenceFlags(record);
    if (flags & kRigInstalledFlag)
        return PF_Err_NONE;
    flags |= kRigInstalledFlag;
    writeSequenceFlags(record, flags);

    const bool loop = loopIsOn(params);
    installRig(inData, loop);

    if (!(flags & kSeedDrawnFlag)) {
        if (const auto seed = drawSeed()) {
            setStreamValue(inData, param::kSeed, *seed);
            flags |= kSeedDrawnFlag;
            writeSequenceFlags(record, flags);
        }
    }

    setStreamHidden(inData, param::kLoopTime, !loop);
    return PF_Err_NONE;
}

PF_Err userChangedParam(PF_InData* inData, PF_ParamDef* params[], const PF_UserChangedParamExtra* changed)
{
    // Fails here on a record without the basic suite, as every other command does, whatever changed.
    const SuiteCache check(inData->pica_basicP);
    if (changed == nullptr || changed->param_index != param::kLoop)
        return PF_Err_NONE;

    const bool loop = loopIsOn(params);
    setStreamHidden(inData, param::kLoopTime, !loop);
    installExpression(inData, param::kIntermediate, wiggleText(loop), true);
    return PF_Err_NONE;
}

} // namespace vorlane
