// A stand-in effect for the validator's own tests: the real effect, except that Render before
// Sequence setup reads through the missing sequence data and crashes.
#include "host/command_dispatch.h"
#include "host/entry_point.h"

#include <csignal>

PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                      void* extra)
{
    if (cmd == PF_Cmd_RENDER && inData->sequence_data == nullptr)
        std::raise(SIGSEGV);
    return vorlane::handleCommand(cmd, inData, outData, params, output, extra);
}
