/*
 * Checks editorColourByte, which turns a float channel into a byte by scaling by 255.996 and
 * truncating, clamped to 0 to 255, and colourFromFloatRGBA, which applies that rule to each
 * channel.
 */
#include "gradient/float_colour.h"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

struct ByteCase {
    float channel;
    int expected;
};

TEST(FloatColour, ChannelsAreScaledBy255Point996AndTruncated)
{
    const ByteCase cases[] = {
        {-1.0f, 0},    {0.0f, 0},    {1.0f, 255}, {2.0f, 255}, {0.5f, 127}, // 127.998: rounding × 255 would give 128
        {0.99f, 253},                                                       // 253.436: rounding × 255 would give 252
        {0.998f, 255}, {0.0039f, 0}, {0.004f, 1},
    };
    for (const ByteCase& c : cases)
        EXPECT_EQ(editorColourByte(c.channel), c.expected) << "channel " << c.channel;
}

TEST(FloatColour, EveryByteOver255ComesBackAsItself)
{
    // Each byte survives the trip: byte / 255 scaled by 255.996 gains less than one, so 255 gives
    // 255.996 and truncates back to 255.
    for (int byte = 0; byte <= 255; ++byte)
        EXPECT_EQ(editorColourByte(static_cast<float>(byte) / 255.0f), byte);
}

TEST(FloatColour, ColourTakesEachChannelByTheSameRule)
{
    // Alpha 0.99 becomes 0xFD (253) and green 0.5 becomes 0x7F (127) by the same truncation.
    EXPECT_EQ(colourFromFloatRGBA(1.0f, 0.5f, 0.0f, 0.99f), juce::Colour(0xFDFF7F00));
}

} // namespace
} // namespace vorlane
