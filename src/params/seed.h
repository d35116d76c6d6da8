// Each instance's own random seed, drawn once in its life.
#pragma once

#include <cstdint>
#include <optional>

namespace vorlane {

// The seed for one value of the random source: MT19937 seeded with it, a 53-bit canonical double u
// from its first two outputs a and b as (a + b·2^32) / 2^64, and 1 + 999·u truncated: 1 to 999
// (1000 only when the quotient rounds to exactly 1).
int32_t seedFromRandomValue(uint32_t value);

// Draws from the operating system's random device; nothing when it cannot deliver.
std::optional<int32_t> drawSeed();

} // namespace vorlane
