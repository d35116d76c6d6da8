/*
 * Exports the host's entry point and passes every command straight to vorlane::handleCommand,
 * which keeps exceptions inside the module.
 */
#include "host/entry_point.h"

#include "host/command_dispatch.h"

PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                      void* extra)
{
    return vorlane::handleCommand(cmd, inData, outData, params, output, extra);
}
