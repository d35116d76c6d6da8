#pragma once

namespace vorlane::sim {

// Where t lies on the way from tMin (0) to tMax (1), clamped to 0..1; this also holds when
// tMax < tMin. When tMin == tMax: 0 before it, 1 from it on.
double linearWeight(double t, double tMin, double tMax);

// `from` at weight 0 and `to` at weight 1, both exactly, and the straight line between.
double blend(double from, double to, double weight);

} // namespace vorlane::sim
