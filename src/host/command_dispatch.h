// Hands each host command to its handler.
#pragma once

#include "pf_effect.h"

namespace vorlane {

// Runs one command for the entry point: dispatches it and turns a handler's HostError (or any other
// C++ exception, which must never cross into the host) into its result code.
PF_Err handleCommand(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                     void* extra);

// Returns the handler's result; commands the effect does not handle return 0 untouched.
PF_Err dispatchCommand(PF_Cmd cmd, PF_InData* inData, PF_OutData* outData, PF_ParamDef* params[], PF_LayerDef* output,
                       void* extra);

// About: "Vorlane v1.2.1", a carriage return and the description, through the ANSI suite.
PF_Err about(PF_InData* inData, PF_OutData* outData);

// Global setup: version, output flags and global data.
PF_Err globalSetup(PF_InData* inData, PF_OutData* outData);

} // namespace vorlane
