// The per-pixel step of Render.
#include "core/render.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

TEST(RenderPixel, WritesTheColourUnscaledAndKeepsTheInputAlpha)
{
    // With PF_Pixel8's field order this is alpha 255, red 128, green 255, blue 255. The fill
    // colour's own alpha never reaches the output.
    const PF_Pixel8 colour{255, 128, 255, 255};
    const struct {
        uint8_t inputAlpha;
    } cases[] = {{255}, {0}, {128}, {1}};
    for (const auto& c : cases) {
        // The input's colour channels play no part; only its alpha is read.
        PF_Pixel8 in{c.inputAlpha, 10, 20, 30};
        PF_Pixel8 out{7, 7, 7, 7};
        PF_Pixel8 refcon = colour;
        EXPECT_EQ(fillPixelKeepingAlpha(&refcon, 0, 0, &in, &out), PF_Err_NONE);
        EXPECT_EQ(out.alpha, c.inputAlpha);
        // The colour is not scaled by the input alpha, so red stays 128 even when the input alpha
        // is 0.
        EXPECT_EQ(out.red, 128);
        EXPECT_EQ(out.green, 255);
        EXPECT_EQ(out.blue, 255);
    }
}

TEST(RenderPixel, WithoutARefconTheOutputIsLeftAlone)
{
    PF_Pixel8 in{255, 1, 2, 3};
    PF_Pixel8 out{9, 8, 7, 6};
    // Passing a null refcon still returns no error, and all four output channels keep their
    // earlier values.
    EXPECT_EQ(fillPixelKeepingAlpha(nullptr, 0, 0, &in, &out), PF_Err_NONE);
    EXPECT_EQ(out.alpha, 9);
    EXPECT_EQ(out.red, 8);
    EXPECT_EQ(out.green, 7);
    EXPECT_EQ(out.blue, 6);
}

} // namespace
} // namespace vorlane
