#include "entry_point.h"

#include "command_dispatch.h"
#include "host_services.h"

#include <new>

PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[],
                      PF_LayerDef* output, void* extra)
{
    // Handlers raise a HostError when they cannot go on; their suite caches have been released by
    // the time it arrives here. No C++ exception may cross into the host.
    try {
        return vorlane::dispatchCommand(cmd, inData, outData, params, output, extra);
    } catch (const vorlane::HostError& error) {
        return error.code;
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}
