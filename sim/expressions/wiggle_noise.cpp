/*
 * Hashes a seed, octave, component and lattice point into levels, eases between neighbouring
 * levels, and sums octaves into wiggle's offset. wiggleSeed folds the property into the seed.
 * wiggleOffset derives a separate stream for each octave and component, and scales each octave's
 * position and amplitude.
 */
#include "wiggle_noise.h"

#include <cmath>
#include <cstring>

namespace vorlane::sim {
namespace {

// SplitMix64's finaliser: a well-spread 64-bit mix.
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The level of one lattice point, in [-1, 1).
double level(std::uint64_t stream, std::int64_t point)
{
    const std::uint64_t bits = mix(stream ^ static_cast<std::uint64_t>(point));
    // The top 53 bits times 2^-52 span [0, 2), so subtracting 1 gives [-1, 1).
    return static_cast<double>(bits >> 11) * 0x1.0p-52 - 1.0;
}

double fade(double u)
{
    return u * u * u * (u * (u * 6.0 - 15.0) + 10.0);
}

// Lattice points are 64-bit integers; beyond this the fraction between them is lost anyway.
constexpr double kLatticeLimit = 0x1.0p62;

double noise(std::uint64_t stream, double x)
{
    // The test is negated so that a NaN x also returns NaN.
    if (!(std::fabs(x) < kLatticeLimit)) {
        return NAN;
    }
    const double floor = std::floor(x);
    // E.g. x = -0.25: the point is -1 and the fraction 0.75, whose fade of about 0.9 leans the
    // result toward the level at 0.
    const auto point = static_cast<std::int64_t>(floor);
    const double a = level(stream, point);
    const double b = level(stream, point + 1);
    return a + (b - a) * fade(x - floor);
}

} // namespace

std::uint64_t wiggleSeed(double seedOffset, std::uint64_t propertyId)
{
    const double normalised = seedOffset + 0.0; // -0 and +0 give the same seed
    std::uint64_t bits = 0;
    std::memcpy(&bits, &normalised, sizeof bits);
    return mix(mix(bits) ^ propertyId);
}

double wiggleOffset(std::uint64_t seed, unsigned component, const WiggleShape& shape, double t, bool timeless)
{
    const double position = timeless ? 0.0 : t;
    double offset = 0.0;
    // With zero octaves the offset is 0.
    for (int k = 0; k < shape.octaves; ++k) {
        const std::uint64_t stream = mix(mix(seed ^ static_cast<std::uint64_t>(k)) ^ component);
        const double x = shape.frequency * std::ldexp(1.0, k) * position;
        offset += shape.amplitude * std::pow(shape.amplitudeMultiplier, k) * noise(stream, x);
    }
    return offset;
}

} // namespace vorlane::sim
