#pragma once

#include <cstdint>

namespace vorlane::sim {

// The noise behind wiggle().
//
// Each octave is one-dimensional value noise: every integer point of its axis gets a
// pseudo-random level in [-1, 1] from a 64-bit hash of (seed, octave, component, point), and
// between two points the levels are blended with the quintic fade 6u^5 - 15u^4 + 10u^3. The
// curve is therefore continuous with continuous first and second derivatives, it never leaves
// [-1, 1] (each value is a weighted mean of two levels), and it is defined for negative times
// as for positive ones. Octave k runs along frequency * 2^k * t with amplitude
// amplitude * amplitudeMultiplier^k, so the whole offset stays within
// |amplitude| * (1 + |m| + |m|^2 + ...) for m = amplitudeMultiplier.

inline constexpr int kMaxWiggleOctaves = 32;

struct WiggleShape {
    double frequency;           // lattice points per second of the first octave
    double amplitude;           // largest offset of the first octave
    int octaves;                // 0 to kMaxWiggleOctaves
    double amplitudeMultiplier; // amplitude of each octave relative to the one before
};

// The seed of one property's noise: seedRandom's offset mixed with the property's identity,
// so that two properties with the same offset wiggle differently.
std::uint64_t wiggleSeed(double seedOffset, std::uint64_t propertyId);

// The offset wiggle() adds to one component of a value at time t. A timeless wiggle reads the
// noise at 0 whatever t is: a fixed random offset. NaN when the shape or t is not finite or
// frequency * 2^k * t is too large for the lattice.
double wiggleOffset(std::uint64_t seed, unsigned component, const WiggleShape& shape, double t, bool timeless);

} // namespace vorlane::sim
