/*
 * Exercises the handles that GradientDesignerParam places over its colour bar, driving them with
 * replayed mouse events and reading back the parameter array the editor writes to. Each test loads
 * stops into params, calls buildEditor, then presses and drags through test::press and test::drag,
 * so a press must land on a handle before the drag that follows it. A left drag changes the
 * dragged stop's position at once, and writePointParams sorts the triplets afterwards. A drag far
 * enough off the row removes the stop. A right press opens the host colour picker, whose answers
 * and calls FakePickerHost queues and records.
 */
#include "editor/colour_point_param.h"

#include "editor_fixture.h"
#include "host/host_services.h"
#include "mouse_replay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace vorlane {
namespace {

using test::EditorTest;
using test::StopTriplet;

using test::kBlue;
using test::kGreen;
using test::kRed;

using ColourPointParamDrag = EditorTest;

// One drag target and the position the stop should hold afterwards; every y here stays within 50
// pixels of the row's top at 82, so no case removes the stop.
struct DragCase {
    juce::Point<int> to;
    double position;
};

TEST_F(ColourPointParamDrag, HandleStaysInItsRowWithinTheBarsSpan)
{
    // Position 0.9947089947089947 is 376 / 378: the centre can reach the bar's right edge at 388,
    // never 1.0.
    const DragCase cases[] = {
        {{1000, 90}, 0.9947089947089947},
        {{-500, 90}, 0.0},
        {{1000, 120}, 0.9947089947089947},
        {{-500, 60}, 0.0},
    };
    // Each case rebuilds the editor from a fresh single stop at 0.5, so its handle starts with
    // left edge 195 and centre 201.
    for (const DragCase& c : cases) {
        params.setStops({{kRed, 100.0, 0.5}});
        buildEditor();
        const juce::Point<int> down = handlePoint(0);
        juce::Component* handle = test::press(*editor, down);
        // The press must have hit the handle itself, the editor's first child, because the drag
        // below is sent to that component.
        ASSERT_EQ(handle, editor->getChildComponent(0));

        test::drag(*editor, *handle, down, c.to);
        EXPECT_EQ(params.stop(0).position, c.position) << c.to.toString();
        // Vertical pointer movement never shifts the handle out of its row: its top stays at 82
        // whatever y the pointer reaches.
        EXPECT_EQ(handle->getY(), 82) << c.to.toString();
        // The centre is held to the bar's ends: x 12 for position 0 and x 388 for 376 / 378. A
        // handle 12 wide has its centre at left + 6.
        EXPECT_EQ(handle->getX() + handle->getWidth() / 2, c.position == 0.0 ? 12 : 388) << c.to.toString();
    }
}

TEST_F(ColourPointParamDrag, HandleKeepsItsOffsetToThePointer)
{
    params.setStops({{kRed, 100.0, 0.5}});
    buildEditor();
    juce::Component* handle = editor->getChildComponent(0);
    const int left = handle->getX(); // 195
    // Pressing 2 pixels right of the handle's left edge, at x 197, sets an offset that the drag
    // keeps, so a pointer at left + 52 puts the edge at left + 50.
    const juce::Point<int> down{left + 2, 85};
    ASSERT_EQ(test::press(*editor, down), handle);

    test::drag(*editor, *handle, down, {left + 52, 95});
    EXPECT_EQ(handle->getX(), left + 50);
    EXPECT_EQ(handle->getY(), 82);
    // The position follows the centre: (245 + 6 − 12) / 378 = 239 / 378. The count stays 1, so
    // moving a handle adds no stop.
    EXPECT_EQ(params.stop(0).position, (left + 50 + 6 - 12) / 378.0);
    EXPECT_EQ(params.count(), 1);
}

TEST_F(ColourPointParamDrag, TripletsMayBeOutOfOrderUntilTheCommit)
{
    params.setStops({{kRed, 100.0, 0.2}, {kBlue, 100.0, 0.8}});
    buildEditor();
    juce::Component* first = editor->getChildComponent(0);
    const juce::Point<int> down = handlePoint(0);
    test::press(*editor, down);
    // Pressed at its centre, the first handle's centre follows to x 350, position 338 / 378 ≈
    // 0.894, past the second stop at 0.8; the triplets are not reordered during the drag.
    test::drag(*editor, *first, down, {350, 90});
    EXPECT_GT(params.stop(0).position, params.stop(1).position);

    // writePointParams sorts by position, so blue at 0.8 moves to triplet 0 and the dragged red to
    // triplet 1.
    editor->writePointParams();
    EXPECT_LT(params.stop(0).position, params.stop(1).position);
    EXPECT_EQ(params.stop(0).pixel.blue, 255);
    EXPECT_EQ(params.stop(1).pixel.red, 255);
}

TEST_F(ColourPointParamDrag, HandlesDraggedToTheSamePlaceKeepTheirOrder)
{
    params.setStops({{kRed, 100.0, 0.2}, {kBlue, 100.0, 0.8}});
    buildEditor();
    // Both handles end at the bar's right end, 376 / 378, the red one first.
    for (int i = 0; i < 2; ++i) {
        juce::Component* handle = editor->getChildComponent(i);
        const juce::Point<int> down = handlePoint(i);
        test::press(*editor, down);
        test::drag(*editor, *handle, down, {1000, 90});
    }
    // With equal positions the sort keeps red before blue, the order the triplets had.
    editor->writePointParams();
    EXPECT_EQ(params.stop(0).position, params.stop(1).position);
    EXPECT_EQ(params.stop(0).pixel.red, 255);
    EXPECT_EQ(params.stop(1).pixel.blue, 255);
}

// A drag target for the middle of three handles, and whether that stop should be gone afterwards.
struct RemovalCase {
    juce::Point<int> to; // from a press at (201, 90), 8 pixels below the handle's top
    bool removed;
};

void PrintTo(const RemovalCase& c, std::ostream* os)
{
    *os << "drag to " << c.to.toString() << (c.removed ? ", removed" : ", kept");
}

// Parameterised over RemovalCase so each distance runs as its own named test.
class ColourPointParamRemoval : public EditorTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ColourPointParamRemoval, StopGoesWhenDraggedMoreThan50PixelsAboveOrBelowTheRow)
{
    const RemovalCase& c = GetParam();
    params.setStops({{kRed, 100.0, 0.2}, {kGreen, 100.0, 0.5}, {kBlue, 100.0, 0.8}});
    buildEditor();
    // Triplet 2's values before the removal, to check that shifting the stops down leaves that
    // slot as it was.
    const StopTriplet lastBefore = params.stop(2);
    const juce::Point<int> down = handlePoint(1);
    // Guards the removal figures: the middle handle at 0.5 has centre 201, and the press is at y
    // 90.
    ASSERT_EQ(down, juce::Point<int>(201, 90));
    juce::Component* middle = test::press(*editor, down);

    test::drag(*editor, *middle, down, c.to);
    // Kept cases: y 132 and 32 lie exactly 50 from the row's top at 82, and y 131 is 49 below it,
    // however far off the bar x runs.
    if (!c.removed) {
        EXPECT_EQ(editor->getNumPoints(), 3);
        EXPECT_EQ(params.count(), 3);
        return;
    }
    // Removed cases: y 133 is 51 below the row's top at 82 and y 31 is 51 above it. The handle
    // component goes as well as the stop.
    EXPECT_EQ(editor->getNumPoints(), 2);
    EXPECT_EQ(editor->getNumChildComponents(), 2);
    EXPECT_EQ(params.count(), 2);
    // The two outer stops move down to triplets 0 and 1 in their old order.
    EXPECT_EQ(params.stop(0).position, 0.2);
    EXPECT_EQ(params.stop(0).pixel.red, 255);
    EXPECT_EQ(params.stop(1).position, 0.8);
    EXPECT_EQ(params.stop(1).pixel.blue, 255);
    // The third triplet still holds the blue stop it had; only the count of 2 leaves it out.
    EXPECT_TRUE(params.stop(2) == lastBefore);
}

// The name builder spells a negative x as "minus", giving names such as tominus2000_131, since
// test names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Distances, ColourPointParamRemoval,
                         ::testing::Values(RemovalCase{{201, 132}, false}, RemovalCase{{201, 133}, true},
                                           RemovalCase{{201, 32}, false}, RemovalCase{{201, 31}, true},
                                           RemovalCase{{2000, 90}, false}, RemovalCase{{-2000, 131}, false}),
                         [](const auto& info) {
                             const auto to = info.param.to;
                             return "to" + std::string(to.x < 0 ? "minus" : "") + std::to_string(std::abs(to.x)) + "_" +
                                    std::to_string(to.y);
                         });

TEST_F(ColourPointParamDrag, RemovingTheOnlyStopLeavesTheCountAndTheLastDraggedPosition)
{
    params.setStops({{kRed, 100.0, 0.5}});
    buildEditor();
    const juce::Point<int> down = handlePoint(0);
    juce::Component* only = test::press(*editor, down);

    // A drag to y 200, 118 below the row's top, removes the only handle.
    test::drag(*editor, *only, down, {300, 200});
    EXPECT_EQ(editor->getNumPoints(), 0);
    EXPECT_EQ(editor->getNumChildComponents(), 0);
    // The editor has no handles left, but the array still counts one stop, holding the position
    // the drag reached before the removal.
    EXPECT_EQ(params.count(), 1);
    EXPECT_EQ(params.stop(0).position, (300 - 12) / 378.0); // the pointer kept its offset of 0

    // Writing with no handles leaves the count at 1 as well.
    editor->writePointParams();
    EXPECT_EQ(params.count(), 1);
}

using ColourPointParamPicker = EditorTest;

TEST_F(ColourPointParamPicker, StartsFromTheStopsColourAndKeepsTheOpacity)
{
    // The pixel carries alpha 127 and the opacity is 49.80392074584961, the figure a load stores
    // for alpha 127.
    params.setStops({{PF_Pixel{127, 255, 0, 0}, 49.80392074584961, 0.5}});
    buildEditor();
    host.answer(PF_Err_NONE, PF_PixelFloat{1.0f, 0.0f, 0.0f, 1.0f}); // opaque blue

    test::press(*editor, handlePoint(0), test::Button::right);

    ASSERT_EQ(host.pickerCalls().size(), 1u);
    const auto& call = host.pickerCalls()[0];
    EXPECT_EQ(call.title, "Pick Color");
    // The picker starts from the stop's pixel as floats: alpha 127 / 255, red 1, green and blue 0.
    EXPECT_EQ(call.start.alpha, 127.0f / 255.0f);
    EXPECT_EQ(call.start.red, 1.0f);
    EXPECT_EQ(call.start.green, 0.0f);
    EXPECT_EQ(call.start.blue, 0.0f);
    // A non-zero flag asks the host to apply its working-space transform.
    EXPECT_NE(call.useWorkingSpaceTransform, 0);
    // Every suite the press acquired has been released again.
    EXPECT_EQ(host.suitesHeld(), 0);

    const StopTriplet picked = params.stop(0);
    // The picked colour replaces the whole pixel, alpha included, while opacityPercent keeps its
    // old value and the handle's point colour keeps alpha 127.
    EXPECT_EQ(picked.pixel.alpha, 255);
    EXPECT_EQ(picked.pixel.red, 0);
    EXPECT_EQ(picked.pixel.green, 0);
    EXPECT_EQ(picked.pixel.blue, 255);
    EXPECT_EQ(picked.opacityPercent, 49.80392074584961);
    const auto* handle = dynamic_cast<GradientDesignerParam::ColourPointParam*>(editor->getChildComponent(0));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->getPointColour().getAlpha(), 127);
}

TEST_F(ColourPointParamPicker, PickedChannelsBecomeBytesByTruncation)
{
    params.setStops({{kRed, 100.0, 0.5}});
    buildEditor();
    // Alpha and red come back as 0.5: 0.5 × 255 = 127.5 becomes 127, not a rounded 128.
    host.answer(PF_Err_NONE, PF_PixelFloat{0.5f, 0.5f, 0.99f, 0.0f});
    test::press(*editor, handlePoint(0), test::Button::right);

    const PF_Pixel pixel = params.stop(0).pixel;
    EXPECT_EQ(pixel.alpha, 127);
    EXPECT_EQ(pixel.red, 127);
    EXPECT_EQ(pixel.green, 253);
    EXPECT_EQ(pixel.blue, 0);
    // The opacity is not taken from the picked alpha of 0.
    EXPECT_EQ(params.stop(0).opacityPercent, 100.0);
}

TEST_F(ColourPointParamPicker, CancelledPickerChangesNothing)
{
    params.setStops({{kRed, 60.0, 0.5}});
    buildEditor();
    // Clears the flags set by buildEditor's rewrite, so only writes made by the press can show.
    params.clearChangeFlags();
    const auto before = params.values();
    // A non-zero result, 1, makes the fake picker return without writing the colour.
    host.answer(1, PF_PixelFloat{1.0f, 0.0f, 0.0f, 1.0f});

    test::press(*editor, handlePoint(0), test::Button::right);
    EXPECT_EQ(host.pickerCalls().size(), 1u);
    // The picker was called, yet the values and change flags are unchanged and the suite was
    // released.
    EXPECT_TRUE(params.values() == before);
    EXPECT_TRUE(params.changedIndices().empty());
    EXPECT_EQ(host.suitesHeld(), 0);
}

TEST_F(ColourPointParamPicker, RefusedSuiteFailsWith516AndWritesNothing)
{
    params.setStops({{kRed, 60.0, 0.5}});
    buildEditor();
    params.clearChangeFlags();
    // From here the fake host answers the app suite request with an error, as it does for any
    // suite it does not offer.
    host.refuseAppSuite();

    // The press is expected to throw HostError out of the event; reaching FAIL means it returned
    // instead.
    try {
        test::press(*editor, handlePoint(0), test::Button::right);
        FAIL() << "picked without the suite";
    } catch (const HostError& error) {
        EXPECT_EQ(error.code, PF_Err_BAD_CALLBACK_PARAM);
    }
    // No picker call was made and no parameter flagged.
    EXPECT_TRUE(host.pickerCalls().empty());
    EXPECT_TRUE(params.changedIndices().empty());
}

} // namespace
} // namespace vorlane
