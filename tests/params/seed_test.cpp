// The per-instance seed.
#include "params/seed.h"

#include <gtest/gtest.h>

#include <random>

namespace vorlane {
namespace {

// The expected seed is computed directly: the standard library's generate_canonical draws u in [0,
// 1) from an mt19937 seeded with the same value, and truncation gives 1 + 999u. For example, u =
// 0.5 gives 500.
TEST(Seed, FollowsTheStandardCanonicalDoubleOfMT19937)
{
    // libstdc++'s generate_canonical<double, 53> forms (a + b * 2^32) / 2^64 from two outputs.
    for (uint32_t value : {0u, 1u, 5489u, 123456789u, 0xFFFFFFFFu}) {
        std::mt19937 generator(value);
        const double u = std::generate_canonical<double, 53>(generator);
        EXPECT_EQ(seedFromRandomValue(value), static_cast<int32_t>(1 + 999 * u)) << value;
    }
}

// Every seventh value below 20000 is tried, and each must map into the closed range from 1 to 999.
TEST(Seed, StaysWithinOneToNineHundredNinetyNine)
{
    for (uint32_t value = 0; value < 20000; value += 7) {
        const int32_t seed = seedFromRandomValue(value);
        EXPECT_GE(seed, 1);
        EXPECT_LE(seed, 999);
    }
}

// The seed is optional, and this case requires that a draw actually gives one, within the same
// range.
TEST(Seed, DrawsFromTheRandomDevice)
{
    const auto seed = drawSeed();
    ASSERT_TRUE(seed.has_value());
    EXPECT_GE(*seed, 1);
    EXPECT_LE(*seed, 999);
}

} // namespace
} // namespace vorlane
