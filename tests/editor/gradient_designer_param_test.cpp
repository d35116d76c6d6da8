/*
 * Tests how GradientDesignerParam loads stops from the parameter array, writes them back, adds
 * stops on a press and follows a rebound array. Building the editor reads the count and up to 32
 * triplets, sorts them by position, and rewrites the count and each used triplet, flagging them as
 * changed; tests clear those flags when only later writes matter. A press in the handle row away
 * from any handle adds a stop in the colour the bar shows there, provided a triplet is free.
 * rebind sends later writes to another array while keeping the handles already built.
 */
#include "editor_fixture.h"
#include "gradient/stop_values.h"
#include "host/host_services.h"
#include "mouse_replay.h"
#include "params/parameter_indices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <ostream>
#include <set>

namespace vorlane {
namespace {

using test::EditorTest;
using test::opaque;
using test::StopTriplet;

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

// Compares all four channels, so a failure names both the channel and the check.
void expectPixel(const PF_Pixel& actual, const PF_Pixel& expected, const char* what)
{
    EXPECT_EQ(actual.alpha, expected.alpha) << what;
    EXPECT_EQ(actual.red, expected.red) << what;
    EXPECT_EQ(actual.green, expected.green) << what;
    EXPECT_EQ(actual.blue, expected.blue) << what;
}

// The inclusive range first..last, for comparing against the indices flagged as changed.
std::vector<int> indicesFrom(int first, int last)
{
    std::vector<int> indices(static_cast<size_t>(last - first + 1));
    std::iota(indices.begin(), indices.end(), first);
    return indices;
}

using GradientDesignerParamLoad = EditorTest;

TEST_F(GradientDesignerParamLoad, SortsTheTripletsAndFlagsEveryParameterWritten)
{
    params.setStops({{kRed, 100.0, 0.8}, {kGreen, 100.0, 0.2}, {kBlue, 100.0, 0.5}});
    const StopTriplet older{opaque(9, 9, 9), 30.0, 0.9};
    // Triplet 3 lies beyond the count of three and holds an older stop, to show that the load
    // neither reads nor rewrites it.
    params.setStop(3, older);

    const auto& editorRef = buildEditor();

    EXPECT_EQ(editorRef.getNumPoints(), 3);
    EXPECT_EQ(params.count(), 3);
    const StopTriplet sorted[] = {{kGreen, 100.0, 0.2}, {kBlue, 100.0, 0.5}, {kRed, 100.0, 0.8}};
    // Each handle 12 × 18 in the row from y = 82, its left edge at 378 × position + 6 (the bar's 376
    // pixels and 2 more, from x = 12, less half a handle), truncated.
    const int handleLeft[] = {81, 195, 308};
    for (int t = 0; t < 3; ++t) {
        expectPixel(params.stop(t).pixel, sorted[t].pixel, "colour");
        EXPECT_EQ(params.stop(t).opacityPercent, 100.0) << "triplet " << t;
        EXPECT_EQ(params.stop(t).position, sorted[t].position) << "triplet " << t;
        EXPECT_EQ(editorRef.getChildComponent(t)->getBounds(), juce::Rectangle<int>(handleLeft[t], 82, 12, 18))
            << "handle " << t;
    }
    // The count and the three triplets: ten parameters. Triplet 3 is not part of the gradient.
    EXPECT_EQ(params.changedIndices(), indicesFrom(param::kColorGradient, param::stopPosition(2)));
    EXPECT_EQ(params.stop(3).position, older.position);
}

TEST_F(GradientDesignerParamLoad, OpacityIsStoredThroughAnEightBitAlphaAndThenStays)
{
    // Opacity 50 maps to alpha 127 in the pixel and is then stored as 49.80392074584961; the two
    // further rewrites below leave it there.
    params.setStops({{kRed, 50.0, 0.5}});
    buildEditor();
    EXPECT_EQ(params.stop(0).opacityPercent, 49.80392074584961);
    EXPECT_EQ(params.stop(0).pixel.alpha, 127); // the colour's own alpha is stored in the pixel

    editor->writePointParams();
    editor->writePointParams();
    EXPECT_EQ(params.stop(0).opacityPercent, 49.80392074584961);
}

TEST_F(GradientDesignerParamLoad, TheListedAlphasLoseOneStepAtTheSecondRewriteAndThenStay)
{
    // Alphas expected to drop by one at the first writePointParams after buildEditor, the second
    // rewrite; the loop checks all 256 alphas against this set.
    const std::set<int> losing = {45,  53,  61,  83,  90,  99,  106, 115, 122, 166,
                                  180, 189, 198, 207, 212, 221, 230, 244, 253};

    for (int alpha = 0; alpha <= 255; ++alpha) {
        // An opacity that reads as this alpha: halfway to the next one.
        const double opacity = std::min(100.0, (alpha + 0.5) / 255.0 * 100.0);
        params.setStops({{kRed, opacity, 0.5}});
        buildEditor();
        // The load turns the opacity into exactly this alpha and stores opacityPercentFromAlpha of
        // it.
        ASSERT_EQ(params.stop(0).pixel.alpha, alpha);
        ASSERT_EQ(params.stop(0).opacityPercent, opacityPercentFromAlpha(static_cast<uint8_t>(alpha)));

        // Listed alphas end one lower, for example 45 becomes 44; all others keep their value.
        const int after = losing.count(alpha) != 0 ? alpha - 1 : alpha;
        editor->writePointParams();
        EXPECT_EQ(params.stop(0).pixel.alpha, after) << "alpha " << alpha;
        EXPECT_EQ(params.stop(0).opacityPercent, opacityPercentFromAlpha(static_cast<uint8_t>(after)))
            << "alpha " << alpha;

        // A third rewrite changes nothing further.
        editor->writePointParams();
        EXPECT_EQ(params.stop(0).pixel.alpha, after) << "alpha " << alpha << " third rewrite";
    }
}

TEST_F(GradientDesignerParamLoad, Alpha45IsFirstStoredAs17Point647058486938477)
{
    // 45.5 / 255 × 100 reads as alpha 45, so the stored figure is what opacityPercentFromAlpha
    // gives for 45.
    params.setStops({{kRed, 45.5 / 255.0 * 100.0, 0.5}});
    buildEditor();
    EXPECT_EQ(params.stop(0).opacityPercent, 17.647058486938477);
}

// A stored count, the handles it should give, and whether the load writes the array.
struct CountCase {
    A_long count;
    int handles;
    bool written;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << "count " << c.count;
}

class GradientDesignerParamCount : public EditorTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(GradientDesignerParamCount, LoadsAtMost32HandlesAndWritesOnlyWithHandles)
{
    const CountCase& c = GetParam();
    // Triplet t holds red t and position (31 − t) / 31, so sorting the first n triplets reverses
    // their order.
    for (int t = 0; t < param::kStopTriplets; ++t) // positions falling with t
        params.setStop(t, {opaque(static_cast<A_u_char>(t), 0, 0), 100.0, (31 - t) / 31.0});
    params.setCount(c.count);

    buildEditor();
    EXPECT_EQ(editor->getNumPoints(), c.handles);
    // A count of 0 or below gives no handles, and the load writes nothing, so even a negative
    // count stays as stored.
    if (!c.written) {
        EXPECT_EQ(params.count(), c.count);
        EXPECT_TRUE(params.changedIndices().empty());
        return;
    }
    // A count of 40 loads only the 32 triplets and rewrites the count as 32.
    EXPECT_EQ(params.count(), c.handles);
    for (int t = 0; t < c.handles; ++t) {
        // After the sort, triplet t holds what triplet n − 1 − t held: with n = 3, triplet 0 gets
        // triplet 2's position 29 / 31 and red 2.
        EXPECT_EQ(params.stop(t).position, (31 - (c.handles - 1 - t)) / 31.0) << "triplet " << t;
        EXPECT_EQ(params.stop(t).pixel.red, c.handles - 1 - t) << "triplet " << t;
    }
}

// 40 is cut to 32; 0 and negative counts give no handles and no writes.
INSTANTIATE_TEST_SUITE_P(Counts, GradientDesignerParamCount,
                         ::testing::Values(CountCase{40, 32, true}, CountCase{32, 32, true}, CountCase{3, 3, true},
                                           CountCase{0, 0, false}, CountCase{-1, 0, false}, CountCase{-7, 0, false}),
                         [](const auto& info) {
                             const A_long count = info.param.count;
                             return (count < 0 ? "minus" : "count") + std::to_string(std::abs(count));
                         });

// A press point, whether it adds a stop, the new stop's position, and the triplet it sorts into.
struct PressCase {
    juce::Point<int> at;
    bool adds;
    double position;
    int triplet; // where the new stop lands after sorting
};

void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << "press at " << c.at.toString();
}

class GradientDesignerParamPress : public EditorTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(GradientDesignerParamPress, PressInTheHandleRowAddsAStopInTheColourShownThere)
{
    const PressCase& c = GetParam();
    // Handles at x 100..111 and 289..300 leave the pressed points free.
    params.setStops({{kBlack, 100.0, 0.25}, {kWhite, 100.0, 0.75}});
    buildEditor();
    // Clears the load's flags, so an empty change list shows that the press wrote nothing.
    params.clearChangeFlags();

    // Every case presses the editor itself, not a handle.
    EXPECT_EQ(test::press(*editor, c.at), editor.get());

    // x 388 is the bar's right edge and adds nothing; y 50 and 81 lie above the row's top at 82.
    if (!c.adds) {
        EXPECT_EQ(editor->getNumPoints(), 2);
        EXPECT_EQ(params.count(), 2);
        EXPECT_TRUE(params.changedIndices().empty());
        return;
    }
    EXPECT_EQ(editor->getNumPoints(), 3);
    EXPECT_EQ(params.count(), 3);
    const StopTriplet added = params.stop(c.triplet);
    // The position is (x − 12) / 378: x 200 gives 188 / 378, x 12 gives 0 and x 387 gives 375 /
    // 378.
    EXPECT_EQ(added.position, c.position);

    // The bar is black up to 0.25, white from 0.75, and blends between.
    const auto proportion = static_cast<float>((c.position - 0.25) / 0.5);
    // For x 200 the proportion is (0.497 − 0.25) / 0.5 ≈ 0.495 of the way from black to white.
    const juce::Colour shown = c.position <= 0.25 ? juce::Colours::black
                               : c.position >= 0.75
                                   ? juce::Colours::white
                                   : juce::Colours::black.interpolatedWith(juce::Colours::white, proportion);
    // The new stop's pixel takes the shown colour's alpha as well, and its opacity is 100.
    expectPixel(added.pixel, PF_Pixel{shown.getAlpha(), shown.getRed(), shown.getGreen(), shown.getBlue()}, "colour");
    EXPECT_EQ(added.opacityPercent, 100.0);
}

// The added stop sorts into triplet 1 between the two stops, triplet 0 at the left end and triplet
// 2 near the right end.
INSTANTIATE_TEST_SUITE_P(
    Points, GradientDesignerParamPress,
    ::testing::Values(PressCase{{200, 90}, true, 188.0 / 378.0, 1}, PressCase{{12, 90}, true, 0.0, 0},
                      PressCase{{387, 90}, true, 375.0 / 378.0, 2}, PressCase{{388, 90}, false, 0.0, 0},
                      PressCase{{200, 50}, false, 0.0, 0}, PressCase{{200, 81}, false, 0.0, 0}),
    [](const auto& info) { return "at" + std::to_string(info.param.at.x) + "_" + std::to_string(info.param.at.y); });

using GradientDesignerParamAdd = EditorTest;

TEST_F(GradientDesignerParamAdd, PressAt200Gives188Of378)
{
    params.setCount(0);
    buildEditor();
    // With count 0 the press at x 200 adds the first stop, at 188 / 378, which equals this double
    // exactly.
    test::press(*editor, {200, 90});
    EXPECT_EQ(params.stop(0).position, 0.4973544973544973);
}

TEST_F(GradientDesignerParamAdd, WithNoStopsThePressAddsTransparentBlackToTripletZero)
{
    // Triplet 0 holds red, but with count 0 it is not loaded, and the press overwrites it.
    params.setStop(0, {kRed, 100.0, 0.9});
    params.setCount(0);
    buildEditor();
    test::press(*editor, {200, 90});

    EXPECT_EQ(params.count(), 1);
    // With no stops the bar shows transparent black, so the new stop is transparent black with
    // opacity 0.
    expectPixel(params.stop(0).pixel, PF_Pixel{0, 0, 0, 0}, "colour");
    EXPECT_EQ(params.stop(0).opacityPercent, 0.0);
    EXPECT_EQ(params.stop(0).position, 188.0 / 378.0);
}

// A case name and the count stored over 32 green stops.
struct RefusedCase {
    const char* name;
    A_long count;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << "count " << c.count;
}

class GradientDesignerParamRefusal : public EditorTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(GradientDesignerParamRefusal, PressAddsNothingWithoutAFreeTriplet)
{
    // 32 stops all at 0.0 leave the rest of the handle row free to press.
    std::vector<StopTriplet> stops(param::kStopTriplets, StopTriplet{kGreen, 100.0, 0.0});
    // All 32 stops sit at position 0.0, so their handles cover only the bar's left end.
    params.setStops(stops);
    params.setCount(GetParam().count);
    // Handles expected for the count: 32 for 32, none for a negative count.
    const int handles = std::clamp(static_cast<int>(GetParam().count), 0, param::kStopTriplets);
    buildEditor();
    params.clearChangeFlags();
    const auto before = params.values();

    // In each case no stop is added, no parameter is flagged and every value is kept.
    test::press(*editor, {200, 90});
    EXPECT_EQ(editor->getNumPoints(), handles);
    EXPECT_TRUE(params.changedIndices().empty());
    EXPECT_TRUE(params.values() == before);
}

// A count of 0 is not among these cases: with no stops a press adds one.
INSTANTIATE_TEST_SUITE_P(Counts, GradientDesignerParamRefusal,
                         ::testing::Values(RefusedCase{"all32InUse", 32}, RefusedCase{"minusOne", -1},
                                           RefusedCase{"belowMinusOne", -3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GradientDesignerParamAdd, ThirtyTwoHandlesRefuseAPressEvenWhenANewArrayCountsFewer)
{
    params.setStops(std::vector<StopTriplet>(param::kStopTriplets, StopTriplet{kGreen, 100.0, 0.0}));
    buildEditor();

    test::ParameterArray other;
    other.setStops(std::vector<StopTriplet>(param::kStopTriplets, StopTriplet{kGreen, 100.0, 0.0}));
    other.setCount(3);
    // The new array counts 3, yet the editor keeps its 32 handles after rebind.
    editor->rebind(host.inData(), other.get());

    // The 32 handles refuse the press, so the new array is not written.
    test::press(*editor, {200, 90});
    EXPECT_EQ(editor->getNumPoints(), param::kStopTriplets);
    EXPECT_TRUE(other.changedIndices().empty());
}

using GradientDesignerParamBinding = EditorTest;

TEST_F(GradientDesignerParamBinding, EditsGoToTheArrayOfTheLatestEvent)
{
    params.setStops({{kRed, 100.0, 0.2}, {kBlue, 100.0, 0.8}});
    buildEditor();

    test::ParameterArray next;
    next.setStops({{kRed, 100.0, 0.2}, {kBlue, 100.0, 0.8}});
    params.clearChangeFlags();
    // params' flags are cleared before the rebind, so any later write to it would show.
    editor->rebind(host.inData(), next.get());

    // The press at x 200 lands between the two stops: next gets a third stop sorted into triplet
    // 1, while params keeps its count of 2.
    test::press(*editor, {200, 90});
    EXPECT_EQ(next.count(), 3);
    EXPECT_EQ(next.stop(1).position, 188.0 / 378.0);
    EXPECT_EQ(params.count(), 2);
    EXPECT_TRUE(params.changedIndices().empty());
}

TEST_F(GradientDesignerParamBinding, AnInputRecordWithoutTheBasicSuiteFailsWith516)
{
    params.setStops({{kRed, 100.0, 0.2}});
    // A zeroed PF_InData has no basic suite pointer.
    PF_InData noSuites{};
    try {
        // The constructor throws HostError with PF_Err_BAD_CALLBACK_PARAM before writing any
        // parameter.
        GradientDesignerParam failing(&noSuites, params.get(), param::kColorGradient);
        FAIL() << "built without the basic suite";
    } catch (const HostError& error) {
        EXPECT_EQ(error.code, PF_Err_BAD_CALLBACK_PARAM);
    }
    EXPECT_TRUE(params.changedIndices().empty());
}

TEST_F(GradientDesignerParamBinding, BuildGradientPutsTheOuterStopsColoursAtTheEnds)
{
    params.setStops({{kRed, 100.0, 0.7}, {kBlue, 100.0, 0.3}});
    buildEditor();
    // Expects the sorted stops plus copies of the outer colours at 0 and 1: blue at 0.0 and 0.3,
    // red at 0.7 and 1.0.
    const OrderedGradient shown = editor->buildGradient();
    ASSERT_EQ(shown.getNumColours(), 4);
    const double positions[] = {0.0, 0.3, 0.7, 1.0};
    const juce::uint32 colours[] = {0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown.getColourPosition(i), positions[i]) << "entry " << i;
        EXPECT_EQ(shown.getColour(i).getARGB(), colours[i]) << "entry " << i;
    }

    // With count 0 and a newly built editor, the gradient has two default juce::Colour entries,
    // which are transparent black.
    params.setCount(0);
    buildEditor();
    const OrderedGradient empty = editor->buildGradient();
    ASSERT_EQ(empty.getNumColours(), 2);
    EXPECT_EQ(empty.getColour(0), juce::Colour());
    EXPECT_EQ(empty.getColour(1), juce::Colour());
}

} // namespace
} // namespace vorlane
