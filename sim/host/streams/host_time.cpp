/*
 * Converts seconds to host time units at kTimeScale per second and back. toHostTime rounds, so 1.5
 * s is 45000, and clamps to ±2147483647, which every time representsTime accepts stays within.
 */
#include "streams/host_time.h"

#include <cmath>

namespace vorlane::sim {

namespace {

constexpr double kLatestUnit = 2147483647.0;
static_assert(kLatestSeconds * kTimeScale <= kLatestUnit);

} // namespace

A_long toHostTime(double seconds)
{
    const double units = std::round(seconds * kTimeScale);
    return static_cast<A_long>(std::fmax(-kLatestUnit, std::fmin(kLatestUnit, units)));
}

double secondsOf(A_long hostTime)
{
    return static_cast<double>(hostTime) / kTimeScale;
}

bool representsTime(double seconds)
{
    return std::isfinite(seconds) && std::fabs(seconds) <= kLatestSeconds;
}

} // namespace vorlane::sim
