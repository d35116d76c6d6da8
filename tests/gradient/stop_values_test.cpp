// The rounding rules between stops and parameter values.
#include "gradient/stop_values.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

TEST(StopValues, OpacityFromAlphaIsComputedInSinglePrecision)
{
    const struct {
        uint8_t alpha;
        double percent;
    } cases[] = {{0, 0.0}, {127, 49.80392074584961}, {255, 100.0}, {45, 17.647058486938477}};
    for (const auto& c : cases)
        EXPECT_EQ(opacityPercentFromAlpha(c.alpha), c.percent) << int(c.alpha);
}

TEST(StopValues, AlphaFromOpacityTruncates)
{
    const struct {
        double percent;
        uint8_t alpha;
    } cases[] = {{100.0, 255}, {50.0, 127}, {49.80392074584961, 127}, {0.0, 0}, {17.647058486938477, 44}};
    for (const auto& c : cases)
        EXPECT_EQ(alphaFromOpacityPercent(c.percent), c.alpha) << c.percent;
}

TEST(StopValues, RoundTripOfEveryAlphaSettlesAfterOneStep)
{
    // Writing an alpha as opacity and reading it back either keeps it or loses one step; the
    // result then stays put.
    for (int alpha = 0; alpha <= 255; ++alpha) {
        const uint8_t once = alphaFromOpacityPercent(opacityPercentFromAlpha(static_cast<uint8_t>(alpha)));
        EXPECT_TRUE(once == alpha || once == alpha - 1) << alpha;
        EXPECT_EQ(alphaFromOpacityPercent(opacityPercentFromAlpha(once)), once) << alpha;
    }
}

TEST(StopValues, RegisteredStopValues)
{
    const GradientStop blue{0.0, 0.0f, 0.0f, 1.0f, 1.0f};
    const PF_Pixel pixel = stopToPixel(blue);
    EXPECT_EQ(pixel.alpha, 255);
    EXPECT_EQ(pixel.red, 0);
    EXPECT_EQ(pixel.blue, 255);
    EXPECT_EQ(stopOpacityPercent(blue), 100.0);
    // componentToByte truncates, so 0.999 gives 254 where the editor's byte rule gives 255.
    EXPECT_EQ(componentToByte(0.5f), 127);
    EXPECT_EQ(componentToByte(0.999f), 254);
    // The percent is multiplied in float, so it matches 0.3f × 100.0f rather than exactly 30.
    EXPECT_EQ(stopOpacityPercent(GradientStop{0.0, 0, 0, 0, 0.3f}), static_cast<double>(0.3f * 100.0f));
}

TEST(StopValues, ParameterNumbersAreRoundedToSinglePrecision)
{
    // parameterNumber reads the value field that matches param_type and rounds it to single
    // precision; fixed and angle values are 16.16, so 1 << 14 is 0.25, and a colour parameter
    // gives 0.
    PF_ParamDef def{};
    def.param_type = PF_Param_FLOAT_SLIDER;
    def.u.fs_d.value = 0.1;
    EXPECT_EQ(parameterNumber(def), 0.10000000149011612);

    def.param_type = PF_Param_FIX_SLIDER;
    def.u.fd.value = 3 << 15; // 1.5 in 16.16
    EXPECT_EQ(parameterNumber(def), 1.5);

    def.param_type = PF_Param_ANGLE;
    def.u.ad.value = 1 << 14;
    EXPECT_EQ(parameterNumber(def), 0.25);

    def.param_type = PF_Param_COLOR;
    EXPECT_EQ(parameterNumber(def), 0.0);
}

} // namespace
} // namespace vorlane
