// The module's only export, through which the host sends every command.
#pragma once

#include "pf_effect.h"

extern "C" __attribute__((visibility("default"))) PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* inData,
                                                                        PF_OutData* outData, PF_ParamDef* params[],
                                                                        PF_LayerDef* output, void* extra);
