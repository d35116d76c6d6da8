#include "gradient/ordered_gradient.h"

#include "pixel_probe.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vorlane {
namespace {

const juce::Colour kRed(0xFFFF0000);
const juce::Colour kGreen(0xFF00FF00);
const juce::Colour kBlue(0xFF0000FF);
const juce::Colour kBlack(0xFF000000);
const juce::Colour kWhite(0xFFFFFFFF);

struct Added {
    double position;
    juce::Colour colour;
    int expectedIndex;
};

struct OrderCase {
    const char* name;
    std::vector<Added> adds;
    std::vector<double> positions; // in order after all adds
    std::vector<juce::Colour> colours;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class OrderedGradientOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderedGradientOrder, InsertsBeforeTheFirstGreaterPositionAndReturnsTheIndex)
{
    const OrderCase& c = GetParam();
    OrderedGradient gradient;
    for (const Added& add : c.adds)
        EXPECT_EQ(gradient.addColour(add.position, add.colour), add.expectedIndex) << "at " << add.position;

    ASSERT_EQ(gradient.getNumColours(), static_cast<int>(c.positions.size()));
    for (int i = 0; i < gradient.getNumColours(); ++i) {
        EXPECT_EQ(gradient.getColourPosition(i), c.positions[static_cast<size_t>(i)]) << "entry " << i;
        EXPECT_EQ(gradient.getColour(i), c.colours[static_cast<size_t>(i)]) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderedGradientOrder,
    ::testing::Values(OrderCase{"unsorted",
                                {{0.8, kBlue, 0}, {0.2, kRed, 0}, {0.5, kGreen, 1}},
                                {0.2, 0.5, 0.8},
                                {kRed, kGreen, kBlue}},
                      OrderCase{"equalPositionsKeepTheirOrder",
                                {{0.5, kRed, 0}, {0.5, kGreen, 1}, {0.5, kBlue, 2}},
                                {0.5, 0.5, 0.5},
                                {kRed, kGreen, kBlue}},
                      // Several entries at 0.0 coexist: the end entry first, stops at 0.0 after it.
                      OrderCase{"entriesAtZeroCoexist",
                                {{0.0, kBlack, 0}, {0.0, kRed, 1}, {0.0, kGreen, 2}, {1.0, kBlack, 3}},
                                {0.0, 0.0, 0.0, 1.0},
                                {kBlack, kRed, kGreen, kBlack}},
                      OrderCase{"entriesAtOneCoexist",
                                {{1.0, kRed, 0}, {1.0, kGreen, 1}, {0.3, kBlue, 0}},
                                {0.3, 1.0, 1.0},
                                {kBlue, kRed, kGreen}},
                      OrderCase{"clampedIntoZeroToOne",
                                {{0.0, kBlack, 0}, {-0.5, kRed, 1}, {1.5, kGreen, 2}, {0.5, kBlue, 2}},
                                {0.0, 0.0, 0.5, 1.0},
                                {kBlack, kRed, kBlue, kGreen}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrderedGradient, OutOfRangeIndicesReadAsZeroAndTransparentAndAreNotWritten)
{
    OrderedGradient gradient;
    gradient.addColour(0.4, kRed);
    gradient.setColour(1, kBlue);
    gradient.setColour(-1, kBlue);
    EXPECT_EQ(gradient.getColour(0), kRed);
    EXPECT_EQ(gradient.getColourPosition(1), 0.0);
    EXPECT_EQ(gradient.getColour(1), juce::Colour());
    EXPECT_EQ(gradient.getColour(-1), juce::Colour());

    gradient.setColour(0, kGreen);
    EXPECT_EQ(gradient.getColour(0), kGreen);
    gradient.clearColours();
    EXPECT_EQ(gradient.getNumColours(), 0);
}

struct LookupCase {
    double position;
    juce::Colour expected;
};

TEST(OrderedGradient, ColourAtPositionFollowsTheEntriesInOrder)
{
    // Two entries at 0.0 and two at 1.0, as the editor builds them around its stops.
    OrderedGradient gradient;
    gradient.addColour(0.0, kRed);
    gradient.addColour(0.0, kBlack);
    gradient.addColour(1.0, kWhite);
    gradient.addColour(1.0, kBlue);

    // Black to white at 0.5: the proportion 0.5 becomes the step 128 of 256 (rounded from 127.5),
    // and 255 × 128 / 256 truncates to 127.
    const LookupCase cases[] = {
        {-1.0, kRed}, // at or below 0: the first entry
        {0.0, kRed},
        {0.5, juce::Colour(0xFF7F7F7F)}, // the last entry at or before 0.5 (black) towards the next (white)
        {1.0, kBlue},                    // at the last position: the last entry
        {2.0, kBlue},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(gradient.getColourAtPosition(c.position), c.expected) << "at " << c.position;
}

TEST(OrderedGradient, ColourAtPositionOfNoEntriesIsTransparentAndOfOneEntryIsThatEntry)
{
    OrderedGradient gradient;
    EXPECT_EQ(gradient.getColourAtPosition(0.5), juce::Colour());
    gradient.addColour(0.7, kGreen);
    EXPECT_EQ(gradient.getColourAtPosition(0.2), kGreen);
    EXPECT_EQ(gradient.getColourAtPosition(0.9), kGreen);
}

TEST(OrderedGradient, ColourBeforeAFirstEntryAboveZeroIsThatEntrysColour)
{
    OrderedGradient gradient;
    gradient.addColour(0.3, kRed);
    gradient.addColour(0.6, kBlue);
    EXPECT_EQ(gradient.getColourAtPosition(0.1), kRed);
}

juce::Image paintAcross(const juce::ColourGradient& fill, int width)
{
    juce::Image image = test::untouchedImage(width, 1);
    juce::Graphics g(image);
    g.setGradientFill(fill);
    g.fillAll();
    return image;
}

TEST(OrderedGradient, PaintsEntriesAtZeroAsTheirSegmentStructureDoes)
{
    // Entries at 0.0 before the last one there only pass the start colour on: the fill starts
    // with the last entry at 0.0. Over 80 pixels the fill's lookup table (3 per pixel, at most 256
    // per segment) has the same size for two entries as for four, so the pixels must match those
    // of the plain two-entry gradient.
    OrderedGradient gradient;
    gradient.addColour(0.0, kBlack);
    gradient.addColour(0.0, kRed);
    gradient.addColour(0.0, kGreen);
    gradient.addColour(1.0, kBlue);

    const juce::ColourGradient painted = gradient.toLinearColourGradient({0.0f, 0.0f}, {80.0f, 0.0f});
    EXPECT_EQ(painted.getNumColours(), 4); // the table size of a fill depends on the entry count
    EXPECT_FALSE(painted.isRadial);

    const juce::Image ours = paintAcross(painted, 80);
    const juce::Image plain = paintAcross(juce::ColourGradient(kGreen, 0.0f, 0.0f, kBlue, 80.0f, 0.0f, false), 80);
    const juce::Colour start = ours.getPixelAt(0, 0); // the ramp starts at green, not black or red
    EXPECT_EQ(start.getRed(), 0);
    EXPECT_GT(start.getGreen(), 0xF0);
    EXPECT_LT(start.getBlue(), 0x10);
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(test::rgbAt(ours, x, 0), test::rgbAt(plain, x, 0)) << "x " << x;
}

TEST(OrderedGradient, PaintsFromStartToEnd)
{
    OrderedGradient gradient;
    gradient.addColour(0.0, kRed);
    gradient.addColour(0.5, kRed);
    gradient.addColour(0.5, kBlue);
    gradient.addColour(1.0, kBlue);

    // Starting 20 pixels in: red up to the middle at 60, blue after it.
    const juce::Image image = paintAcross(gradient.toLinearColourGradient({20.0f, 0.0f}, {100.0f, 0.0f}), 120);
    for (int x : {0, 20, 58})
        EXPECT_EQ(test::rgbAt(image, x, 0), 0xFF0000u) << "x " << x;
    for (int x : {62, 100, 119})
        EXPECT_EQ(test::rgbAt(image, x, 0), 0x0000FFu) << "x " << x;
}

} // namespace
} // namespace vorlane
