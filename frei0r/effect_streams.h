// The effect's parameters as a host holds them: declared by the effect's own parameter table, with
// the expressions the effect installs on them.
#pragma once

#include "streams/param_streams.h"

namespace vorlane::frei0r {

// Fills empty streams with the effect's parameters and their defaults, and installs the effect's
// expressions for those defaults. Throws std::runtime_error when the table cannot be declared.
void declareEffectParameters(sim::ParamStreams& streams);

// Installs the effect's expressions as it does for the given state of "Loop".
void installEffectExpressions(sim::ParamStreams& streams, bool loop);

} // namespace vorlane::frei0r
