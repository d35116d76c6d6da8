#include "params/stream_operations.h"

#include "aegp_suites.h"
#include "host/host_services.h"

namespace vorlane {

namespace {

constexpr AEGP_PluginID kPluginId = 0;

// The frame shared by every stream operation: open an undo group, get the effect and the stream,
// run the operation's own step, dispose of what was obtained, and close the group. The group is
// closed after a failed step too, so that the host's undo history stays balanced; the first error is
// the result. Every suite is acquired before the group opens, so that a refused suite cannot leave a
// group open or a stream or effect reference undisposed.
template <typename Step>
PF_Err withStream(PF_InData* inData, SuiteCache& suites, int paramIndex, Step step)
{
    const auto& utility = suites.get<AEGP_UtilitySuite3>(kAEGPUtilitySuite, kAEGPUtilitySuiteVersion3);
    const auto& pfInterface = suites.get<AEGP_PFInterfaceSuite1>(kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1);
    const auto& streams = suites.get<AEGP_StreamSuite7>(kAEGPStreamSuite, kAEGPStreamSuiteVersion7);
    const auto& effects = suites.get<AEGP_EffectSuite2>(kAEGPEffectSuite, kAEGPEffectSuiteVersion2);

    PF_Err err = utility.AEGP_StartUndoGroup("");
    if (err != PF_Err_NONE)
        return err;

    AEGP_EffectRefH effect = nullptr;
    AEGP_StreamRefH stream = nullptr;
    err = pfInterface.AEGP_GetNewEffectForEffect(kPluginId, inData->effect_ref, &effect);
    if (err == PF_Err_NONE)
        err = streams.AEGP_GetNewEffectStreamByIndex(kPluginId, effect, paramIndex, &stream);
    if (err == PF_Err_NONE)
        err = step(streams, stream);

    if (stream != nullptr) {
        const PF_Err disposed = streams.AEGP_DisposeStream(stream);
        if (err == PF_Err_NONE)
            err = disposed;
    }
    if (effect != nullptr) {
        const PF_Err disposed = effects.AEGP_DisposeEffect(effect);
        if (err == PF_Err_NONE)
            err = disposed;
    }

    const PF_Err closed = utility.AEGP_EndUndoGroup();
    return err != PF_Err_NONE ? err : closed;
}

} // namespace

PF_Err setStreamHidden(PF_InData* inData, int paramIndex, bool hidden)
{
    SuiteCache suites(inData->pica_basicP);
    const auto& dynamic =
        suites.get<AEGP_DynamicStreamSuite2>(kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion2);
    return withStream(inData, suites, paramIndex, [&](const AEGP_StreamSuite7&, AEGP_StreamRefH stream) {
        return dynamic.AEGP_SetDynamicStreamFlag(stream, AEGP_DynStreamFlag_HIDDEN, false, hidden);
    });
}

PF_Err installExpression(PF_InData* inData, int paramIndex, const char* text, bool enabled)
{
    SuiteCache suites(inData->pica_basicP);
    return withStream(inData, suites, paramIndex, [&](const AEGP_StreamSuite7& streams, AEGP_StreamRefH stream) {
        PF_Err err = streams.AEGP_SetExpressionState(kPluginId, stream, enabled);
        if (err == PF_Err_NONE)
            err = streams.AEGP_SetExpression(kPluginId, stream, text);
        return err;
    });
}

PF_Err setStreamValue(PF_InData* inData, int paramIndex, A_long value)
{
    SuiteCache suites(inData->pica_basicP);
    return withStream(inData, suites, paramIndex, [&](const AEGP_StreamSuite7& streams, AEGP_StreamRefH stream) {
        AEGP_StreamValue2 streamValue{};
        streamValue.streamH = stream;
        streamValue.val.one_d = value;
        return streams.AEGP_SetStreamValue(kPluginId, stream, &streamValue);
    });
}

} // namespace vorlane
