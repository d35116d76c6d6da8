// A stand-in effect for the validator's own tests: the real effect, except that Get external
// dependencies never returns. It waits without using the processor, so that the tests that wait out
// the check's time limit leave the machine to the tests beside them.
#include "host/command_dispatch.h"
#include "host/entry_point.h"

#include <unistd.h>

PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                      void* extra)
{
    if (cmd == PF_Cmd_GET_EXTERNAL_DEPENDENCIES)
        for (;;)
            ::pause();
    return vorlane::handleCommand(cmd, inData, outData, params, output, extra);
}
