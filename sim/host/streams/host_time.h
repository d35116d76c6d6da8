// Host time: seconds counted on a fixed time scale in an A_long. Every time the host hands the effect
// or an expression, and every time a frame is rendered at, goes through these.
#pragma once

#include "pf_basic.h"

namespace vorlane::sim {

constexpr A_u_long kTimeScale = 30000;

// Times reach from -kLatestSeconds to kLatestSeconds: what the time scale counts in an A_long, to
// the millisecond. Anything else would be clamped, so it is refused where it is typed.
constexpr double kLatestSeconds = 71582.788;

// Seconds to the nearest unit of the time scale, clamped to what an A_long holds.
A_long toHostTime(double seconds);
double secondsOf(A_long hostTime);

bool representsTime(double seconds);

} // namespace vorlane::sim
