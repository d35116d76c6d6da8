// A stand-in effect for the validator's own tests: the real effect, except that Render acquires a
// suite and forgets to release it.
#include "host/command_dispatch.h"
#include "host/entry_point.h"
#include "pf_suites.h"

PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                      void* extra)
{
    if (cmd == PF_Cmd_RENDER && inData->pica_basicP != nullptr) {
        const void* suite = nullptr;
        inData->pica_basicP->AcquireSuite(kPFANSISuite, kPFANSISuiteVersion, &suite);
    }
    return vorlane::handleCommand(cmd, inData, outData, params, output, extra);
}
