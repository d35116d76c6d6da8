/*
 * Computes clamped 0..1 weights between two bounds and blends two values by such a weight.
 */
#include "linear_interpolation.h"

namespace vorlane::sim {

double linearWeight(double t, double tMin, double tMax)
{
    if (tMin == tMax) {
        return t < tMin ? 0.0 : 1.0;
    }
    // E.g. t 5 from 10 to 0 gives 0.5; a NaN t fails both tests below.
    const double weight = (t - tMin) / (tMax - tMin);
    if (weight <= 0.0) {
        return 0.0;
    }
    if (weight >= 1.0) {
        return 1.0;
    }
    return weight; // NaN stays NaN
}

double blend(double from, double to, double weight)
{
    // The formula alone can round off `to` at weight 1.
    if (weight == 0.0) {
        return from;
    }
    if (weight == 1.0) {
        return to;
    }
    return from + (to - from) * weight;
}

} // namespace vorlane::sim
