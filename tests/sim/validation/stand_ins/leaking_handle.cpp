// A stand-in effect for the validator's own tests: the real effect, except that Sequence setup also
// allocates a handle that nothing ever disposes.
#include "host/command_dispatch.h"
#include "host/entry_point.h"
#include "pf_suites.h"

PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                      void* extra)
{
    if (cmd == PF_Cmd_SEQUENCE_SETUP && inData->pica_basicP != nullptr) {
        const void* suite = nullptr;
        if (inData->pica_basicP->AcquireSuite(kPFHandleSuite, kPFHandleSuiteVersion, &suite) == 0) {
            static_cast<const PF_HandleSuite2*>(suite)->host_new_handle(32);
            inData->pica_basicP->ReleaseSuite(kPFHandleSuite, kPFHandleSuiteVersion);
        }
    }
    return vorlane::handleCommand(cmd, inData, outData, params, output, extra);
}
