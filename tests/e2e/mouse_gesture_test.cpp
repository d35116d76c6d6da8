// Clicks and drags on the control, through the host: which component a press reaches, what the
// gesture state in the event record says afterwards, and what the stops become.
#include "bridge_fixture.h"
#include "stop_handles.h"

#include <cstring>

namespace vorlane::sim::test {
namespace {

using vorlane::test::stopHandle;

using MouseGestureTest = BridgeTest;

TEST_F(MouseGestureTest, ClickOnAHandleGrabsItAndAsksForDrags)
{
    struct Case {
        double position; // of the default gradient's stop under the click
        A_intptr_t child;
    };
    for (const Case& c : {Case{0.0, 0}, Case{1.0, 1}}) {
        SCOPED_TRACE(c.position);
        const PanelEventResult r =
            panel->click(PanelArea::Control, stopHandle(c.position).getCentreX(), kHandleRowY, 1, false);
        EXPECT_EQ(r.outcome.code, PF_Err_NONE);
        EXPECT_EQ(r.grabbed, c.child);
        EXPECT_EQ(r.sendDrag, 1);
        EXPECT_EQ(r.evtOutFlags, PF_EO_HANDLED_EVENT);
        panel->drag(stopHandle(c.position).getCentreX(), kHandleRowY, true);
    }
    EXPECT_EQ(stopCount(), 2);
}

TEST_F(MouseGestureTest, FollowingDragMovesTheGrabbedStop)
{
    panel->click(PanelArea::Control, 12, kHandleRowY, 1, false);
    const PanelEventResult r = panel->drag(100, kHandleRowY, false);

    EXPECT_EQ(r.outcome.code, PF_Err_NONE);
    EXPECT_EQ(r.evtOutFlags, PF_EO_NEVER_UPDATE);
    EXPECT_EQ(r.grabbed, 0);
    // Pressed 6 pixels into the handle, so its centre follows the pointer to x = 100.
    EXPECT_DOUBLE_EQ(stop(0).position, (100.0 - 12.0) / 378.0);
    EXPECT_DOUBLE_EQ(stop(1).position, 1.0);
}

// The removal distance is measured from the click's point, which every drag carries: pressed at
// y = 90 (8 pixels into the handle), the stop goes when the pointer is more than 50 pixels above or
// below the handle's top edge.
TEST_F(MouseGestureTest, DraggingFarUpOrDownRemovesTheGrabbedStop)
{
    struct Case {
        int dragY;
        bool removed;
    };
    for (const Case& c : {Case{132, false}, Case{133, true}, Case{32, false}, Case{31, true}}) {
        SCOPED_TRACE(c.dragY);
        panel->click(PanelArea::Control, 390, kHandleRowY, 1, false);
        const PanelEventResult r = panel->drag(390, c.dragY, false);
        EXPECT_EQ(r.evtOutFlags, PF_EO_NEVER_UPDATE);
        EXPECT_EQ(r.grabbed, c.removed ? -1 : 1);
        EXPECT_EQ(stopCount(), c.removed ? 1 : 2);

        // Once the stop is gone, the rest of the gesture reaches no component.
        const PanelEventResult next = panel->drag(200, kHandleRowY, true);
        EXPECT_EQ(next.evtOutFlags, c.removed ? 0 : PF_EO_NEVER_UPDATE);
        setStops({{0.0, kOpaqueBlue, 100.0}, {1.0, kOpaqueRed, 100.0}});
    }
}

TEST_F(MouseGestureTest, FinalDragCommitsTheStopsInPositionOrder)
{
    setStops({{0.2, kOpaqueRed, 100.0}, {0.8, kOpaqueBlue, 100.0}});
    panel->click(PanelArea::Control, stopHandle(0.2).getCentreX(), kHandleRowY, 1, false);

    panel->drag(352, kHandleRowY, false);
    const double dragged = (352.0 - 12.0) / 378.0;
    // While the gesture goes on, the dragged stop keeps its triplet.
    EXPECT_DOUBLE_EQ(stop(0).position, dragged);
    EXPECT_EQ(stop(0).colour.red, 255);
    EXPECT_DOUBLE_EQ(stop(1).position, 0.8);

    const PanelEventResult r = panel->drag(352, kHandleRowY, true);
    EXPECT_EQ(r.evtOutFlags, PF_EO_NEVER_UPDATE);
    EXPECT_NEAR(stop(0).position, 0.8, 1e-6);
    EXPECT_EQ(stop(0).colour.blue, 255);
    EXPECT_DOUBLE_EQ(stop(1).position, dragged);
    EXPECT_EQ(stop(1).colour.red, 255);
    EXPECT_EQ(stopCount(), 2);
}

TEST_F(MouseGestureTest, DoubleClickPicksTheStopsColourWithoutACommit)
{
    host->queuePickerAnswer(PF_PixelFloat{0.5f, 0.0f, 1.0f, 0.0f});
    const size_t mark = logMark();
    const PanelEventResult r = panel->click(PanelArea::Control, 12, kHandleRowY, 2, false);

    EXPECT_EQ(r.outcome.code, PF_Err_NONE);
    EXPECT_EQ(r.sendDrag, 0);
    EXPECT_EQ(r.grabbed, 0);
    EXPECT_EQ(r.evtOutFlags, PF_EO_HANDLED_EVENT);
    const auto calls = callsSince(mark);
    const HostCall* picker = findCall(calls, "PF AE App Suite/PF_AppColorPickerDialog");
    ASSERT_NE(picker, nullptr);
    EXPECT_NE(picker->arguments.find("title=\"Pick Color\""), std::string::npos);
    EXPECT_NE(picker->arguments.find("start=[1.000000, 0.000000, 0.000000, 1.000000]"), std::string::npos);

    // The picked colour with its own alpha byte; a commit would have rewritten that byte from the
    // opacity, which the pick leaves alone.
    const StopParams picked = stop(0);
    EXPECT_EQ(picked.colour.alpha, 127);
    EXPECT_EQ(picked.colour.red, 0);
    EXPECT_EQ(picked.colour.green, 255);
    EXPECT_EQ(picked.colour.blue, 0);
    EXPECT_DOUBLE_EQ(picked.opacity, 100.0);

    // No drags were asked for, so the host sends none.
    const size_t afterClick = logMark();
    panel->drag(100, kHandleRowY, true);
    EXPECT_EQ(logMark(), afterClick);
}

TEST_F(MouseGestureTest, ClickOnTheEmptyAreaReachesTheEditorItself)
{
    struct Case {
        int x, y;
        int countAfter; // a press on the handle row adds a stop, one on the bar does not
    };
    for (const Case& c : {Case{200, kHandleRowY, 3}, Case{200, 40, 2}}) {
        SCOPED_TRACE(c.y);
        const PanelEventResult r = panel->click(PanelArea::Control, c.x, c.y, 1, false);
        EXPECT_EQ(r.grabbed, -1);
        EXPECT_EQ(r.evtOutFlags, PF_EO_HANDLED_EVENT);
        EXPECT_EQ(r.sendDrag, 1);
        EXPECT_EQ(stopCount(), c.countAfter);
        const StopParams before = stop(1);

        // The gesture's drags reach nothing and its end commits nothing more.
        EXPECT_EQ(panel->drag(300, kHandleRowY, false).evtOutFlags, 0);
        EXPECT_EQ(panel->drag(300, kHandleRowY, true).evtOutFlags, 0);
        EXPECT_EQ(stop(1).position, before.position);
        EXPECT_EQ(stopCount(), c.countAfter);
        setStops({{0.0, kOpaqueBlue, 100.0}, {1.0, kOpaqueRed, 100.0}});
    }
}

TEST_F(MouseGestureTest, PressOnTheHandleRowAddsAStopWhereItIs)
{
    panel->click(PanelArea::Control, 200, kHandleRowY, 1, true);
    ASSERT_EQ(stopCount(), 3);
    EXPECT_DOUBLE_EQ(stop(1).position, 188.0 / 378.0);
    EXPECT_DOUBLE_EQ(stop(2).position, 1.0);
}

TEST_F(MouseGestureTest, ClicksOutsideTheControlAreaReachNothing)
{
    struct Point {
        int x, y;
    };
    for (const Point p : {Point{-1, 50}, Point{400, 50}, Point{200, -1}, Point{200, 100}, Point{12, 100}}) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        const PanelEventResult r = panel->click(PanelArea::Control, p.x, p.y, 1, false);
        EXPECT_EQ(r.outcome.code, PF_Err_NONE);
        EXPECT_EQ(r.grabbed, -1);
        EXPECT_EQ(r.evtOutFlags, 0);
        EXPECT_EQ(panel->drag(100, kHandleRowY, true).evtOutFlags, 0);
        EXPECT_EQ(stop(0).position, 0.0);
        EXPECT_EQ(stopCount(), 2);
    }
}

TEST_F(MouseGestureTest, DragWithoutItsClickDoesNothing)
{
    PF_EventExtra extra{};
    extra.e_type = PF_Event_DRAG;
    extra.effect_win.index = 8;
    extra.effect_win.area = PF_EA_CONTROL;
    extra.effect_win.current_frame = panel->frame(PanelArea::Control);
    extra.u.drag.screen_point = PF_Point{40, 230};
    extra.u.drag.continue_refcon[3] = 0;
    const PF_EventExtra before = extra;

    EXPECT_EQ(instance->event(extra).code, PF_Err_NONE);
    EXPECT_EQ(std::memcmp(&extra, &before, sizeof extra), 0);
}

// The editor of a gesture lives in the event record between events; a final drag that the control
// cannot be built for (no basic suite in the input record) must still destroy it, or it leaks, and
// must not commit. Run under LeakSanitizer, a leak fails the program.
TEST_F(MouseGestureTest, FinalDragWithoutTheBasicSuiteStillEndsTheEditorWithoutACommit)
{
    setStops({{0.2, kOpaqueRed, 100.0}, {0.6, kOpaqueBlue, 100.0}});
    PF_EventExtra extra{};
    extra.e_type = PF_Event_DO_CLICK;
    extra.effect_win.index = 8;
    extra.effect_win.area = PF_EA_CONTROL;
    extra.effect_win.current_frame = panel->frame(PanelArea::Control);
    const PF_Rect& frame = extra.effect_win.current_frame;
    extra.u.do_click.screen_point = PF_Point{frame.left + stopHandle(0.2).getCentreX(), frame.top + kHandleRowY};
    extra.u.do_click.num_clicks = 1;
    ASSERT_EQ(instance->event(extra).code, PF_Err_NONE);
    ASSERT_NE(extra.u.do_click.continue_refcon[2], 0) << "the click hands its editor to the drags";

    // Past the other stop: the triplets are out of position order until a commit sorts them.
    extra.e_type = PF_Event_DRAG;
    extra.u.drag.screen_point.h = frame.left + stopHandle(0.8).getCentreX();
    ASSERT_EQ(instance->event(extra).code, PF_Err_NONE);
    const double dragged = stop(0).position;
    ASSERT_GT(dragged, 0.6);

    extra.u.drag.last_time = 1;
    extra.evt_out_flags = 0;
    ParamArray array = instance->buildParams(instance->hostTime());
    PF_InData in = host->makeInData(instance);
    in.pica_basicP = nullptr;
    PF_OutData out{};
    EXPECT_EQ(host->send(PF_Cmd_EVENT, in, out, array.data(), nullptr, &extra).code, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(extra.u.drag.continue_refcon[2], 0) << "the final event took its editor along";
    EXPECT_EQ(extra.evt_out_flags, 0);
    EXPECT_EQ(array.defs[8].uu.change_flags, 0);
    EXPECT_EQ(stop(0).position, dragged);
    EXPECT_EQ(stop(1).position, 0.6);
}

TEST_F(MouseGestureTest, OtherEventTypesChangeNothing)
{
    const PF_EventType types[] = {PF_Event_NEW_CONTEXT,
                                  PF_Event_ACTIVATE,
                                  PF_Event_DEACTIVATE,
                                  PF_Event_CLOSE_CONTEXT,
                                  PF_Event_IDLE,
                                  PF_Event_KEYDOWN,
                                  PF_Event_KEYUP,
                                  11,
                                  99};
    for (const PF_EventType type : types) {
        SCOPED_TRACE(type);
        PF_EventExtra extra{};
        extra.e_type = type;
        extra.effect_win.index = 8;
        extra.effect_win.area = PF_EA_CONTROL;
        extra.effect_win.current_frame = panel->frame(PanelArea::Control);
        extra.u.do_click.screen_point = PF_Point{32, 222}; // on the first handle
        extra.u.do_click.num_clicks = 1;
        const PF_EventExtra before = extra;
        const size_t mark = logMark();

        EXPECT_EQ(instance->event(extra).code, PF_Err_NONE);
        EXPECT_EQ(std::memcmp(&extra, &before, sizeof extra), 0);
        EXPECT_TRUE(callsSince(mark).empty());
    }
}

} // namespace
} // namespace vorlane::sim::test
