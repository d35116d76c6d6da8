// Installs the expressions, stream flags and seed that make the effect's colour drift, and follows
// the "Loop" checkbox.
#pragma once

#include "pf_effect.h"

namespace vorlane {

// Runs the rig once per instance's sequence data (flag bit 0) and draws the seed once in its life
// (flag bit 1). Without sequence data it fails with PF_Err_INTERNAL_STRUCT_DAMAGED.
PF_Err updateParamsUI(PF_InData* inData, PF_ParamDef* params[]);

// For "Loop": shows or hides "Loop time (sec)" and installs the matching wiggle.
PF_Err userChangedParam(PF_InData* inData, PF_ParamDef* params[], const PF_UserChangedParamExtra* changed);

} // namespace vorlane
