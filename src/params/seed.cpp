/*
 * Turns one value from the operating system's random device into a seed. seedFromRandomValue maps
 * the value through MT19937 to a number from 1 to 999, and drawSeed supplies the value, returning
 * nothing if the device throws.
 */
#include "params/seed.h"

#include <exception>
#include <random>

namespace vorlane {

int32_t seedFromRandomValue(uint32_t value)
{
    std::mt19937 generator(value);
    const double a = generator();
    const double b = generator();
    constexpr double kTwoTo32 = 4294967296.0;
    constexpr double kTwoTo64 = kTwoTo32 * kTwoTo32;
    const double u = (a + b * kTwoTo32) / kTwoTo64;
    return static_cast<int32_t>(1.0 + 999.0 * u);
}

std::optional<int32_t> drawSeed()
{
    try {
        std::random_device device;
        return seedFromRandomValue(static_cast<uint32_t>(device()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace vorlane
