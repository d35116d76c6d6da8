// A stand-in effect for the validator's own tests: the real effect, except that Get external
// dependencies never returns; it spins.
#include "host/command_dispatch.h"
#include "host/entry_point.h"

PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                      void* extra)
{
    if (cmd == PF_Cmd_GET_EXTERNAL_DEPENDENCIES)
        for (volatile unsigned long spins = 0;; spins = spins + 1) {}
    return vorlane::handleCommand(cmd, inData, outData, params, output, extra);
}
