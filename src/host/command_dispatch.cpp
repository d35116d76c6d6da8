/*
 * Routes each host command to its handler. handleCommand wraps dispatchCommand in a try block, so
 * any exception a handler raises becomes a result code instead of crossing into the host. about
 * and globalSetup are the two handlers defined here.
 */
#include "host/command_dispatch.h"

#include "core/global_data.h"
#include "core/render.h"
#include "core/sequence_data.h"
#include "host/effect_version.h"
#include "host/event_guard.h"
#include "host/host_services.h"
#include "params/expression_rig.h"
#include "params/parameter_table.h"
#include "pf_suites.h"

#include <new>

namespace vorlane {

PF_Err about(PF_InData* inData, PF_OutData* outData)
{
    // The ANSI suite is acquired for the sprintf and released by the cache when about returns.
    SuiteCache suites(inData->pica_basicP);
    const auto& ansi = suites.get<PF_ANSISuite1>(kPFANSISuite, kPFANSISuiteVersion);
    ansi.sprintf(outData->return_msg, "%s v%d.%d.%d\r%s", kEffectName, kMajorVersion, kMinorVersion, kBugVersion,
                 kEffectDescription);
    return PF_Err_NONE;
}

PF_Err globalSetup(PF_InData* inData, PF_OutData* outData)
{
    // my_version is written before the SuiteCache is built, so it is set even when a missing basic
    // suite makes the constructor throw.
    outData->my_version = kEffectVersion;
    SuiteCache suites(inData->pica_basicP);
    outData->out_flags = kGlobalOutFlags;
    outData->out_flags2 = kGlobalOutFlags2;
    // createGlobalData's result becomes the command's result.
    return createGlobalData(suites, outData);
}

PF_Err dispatchCommand(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                       void* extra)
{
    switch (cmd) {
    case PF_Cmd_ABOUT:
        return about(inData, outData);
    case PF_Cmd_GLOBAL_SETUP:
        return globalSetup(inData, outData);
    case PF_Cmd_GLOBAL_SETDOWN:
        return globalSetdown(inData);
    case PF_Cmd_PARAMS_SETUP:
        return parametersSetup(inData, outData);
    case PF_Cmd_SEQUENCE_SETUP:
        return sequenceSetup(inData, outData);
    case PF_Cmd_SEQUENCE_RESETUP:
        return sequenceResetup(inData, outData);
    case PF_Cmd_SEQUENCE_FLATTEN:
        return sequenceFlatten(inData, outData);
    case PF_Cmd_SEQUENCE_SETDOWN:
        return sequenceSetdown(inData);
    case PF_Cmd_RENDER:
        return render(inData, params, output);
    case PF_Cmd_USER_CHANGED_PARAM:
        // extra is cast to the record type that goes with this command; only the
        // user-changed-parameter and event commands read it.
        return userChangedParam(inData, params, static_cast<const PF_UserChangedParamExtra*>(extra));
    case PF_Cmd_UPDATE_PARAMS_UI:
        return updateParamsUI(inData, params);
    case PF_Cmd_EVENT:
        // guardEvent passes on only the gradient control's events.
        return guardEvent(inData, outData, params, static_cast<PF_EventExtra*>(extra));
    default:
        // Arbitrary-data callbacks and every command the effect does not declare interest in.
        return PF_Err_NONE;
    }
}

PF_Err handleCommand(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                     void* extra)
{
    // Handlers raise a HostError when they cannot go on; their suite caches have been released by
    // the time it arrives here.
    try {
        return dispatchCommand(cmd, inData, outData, params, output, extra);
    } catch (const HostError& error) {
        // A HostError carries the host code it was raised with.
        return error.code;
    } catch (const std::bad_alloc&) {
        // A failed allocation becomes PF_Err_OUT_OF_MEMORY.
        return PF_Err_OUT_OF_MEMORY;
    } catch (...) {
        // Any other exception becomes PF_Err_INTERNAL_STRUCT_DAMAGED.
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

} // namespace vorlane
