// Edits of the effect's own parameter streams through the AEGP suites, each inside an undo group.
// Each operation has its own suite cache and returns the first failing host code.
#pragma once

#include "pf_effect.h"

namespace vorlane {

PF_Err setStreamHidden(PF_InData* inData, int paramIndex, bool hidden);
PF_Err installExpression(PF_InData* inData, int paramIndex, const char* text, bool enabled);
PF_Err setStreamValue(PF_InData* inData, int paramIndex, A_long value);

} // namespace vorlane
