// The event guard and the change flag of the count parameter, seen on the parameter array the
// effect's code receives (the host takes back every value so flagged, so the flag itself does not
// show in the host's streams when the value stays the same).
#include "bridge_fixture.h"

#include "host/event_guard.h"

#include <cstring>

namespace vorlane::sim::test {
namespace {

class EventGuardTest : public BridgeTest {
protected:
    // A click at (x, y) of the control area that is also the gesture's final event, sent to the
    // effect's event guard with the parameter array the host builds for an event.
    PF_Err click(int index, int x, int y, PF_EventExtra& extra)
    {
        array = instance->buildParams(instance->hostTime());
        PF_InData in = host->makeInData(instance);
        PF_OutData out{};
        extra = PF_EventExtra{};
        extra.e_type = PF_Event_DO_CLICK;
        extra.effect_win.index = index;
        extra.effect_win.area = PF_EA_CONTROL;
        extra.effect_win.current_frame = panel->frame(PanelArea::Control);
        extra.u.do_click.screen_point =
            PF_Point{extra.effect_win.current_frame.left + x, extra.effect_win.current_frame.top + y};
        extra.u.do_click.num_clicks = 1;
        extra.u.do_click.last_time = 1;
        return guardEvent(&in, &out, array.data(), &extra);
    }

    ParamArray array;
};

TEST_F(EventGuardTest, OtherParametersBuildNothing)
{
    for (const int index : {7, 9, 105}) {
        SCOPED_TRACE(index);
        const size_t mark = logMark();
        PF_EventExtra extra{};
        EXPECT_EQ(click(index, 12, kHandleRowY, extra), PF_Err_NONE);
        EXPECT_TRUE(callsSince(mark).empty());
        EXPECT_EQ(extra.u.do_click.send_drag, 0);
        EXPECT_EQ(extra.evt_out_flags, 0);
        EXPECT_EQ(array.defs[8].uu.change_flags, 0);
    }
}

// With no stops the editor writes nothing itself, so the flag on the count parameter is the event's
// own: set when the click reached a component, not otherwise.
TEST_F(EventGuardTest, ClickThatReachesAComponentFlagsTheCountParameter)
{
    setStops({});
    struct Case {
        int x, y;
        bool reached;
    };
    for (const Case& c : {Case{200, 40, true}, Case{450, 40, false}, Case{200, 120, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        PF_EventExtra extra{};
        EXPECT_EQ(click(8, c.x, c.y, extra), PF_Err_NONE);
        EXPECT_EQ(array.defs[8].uu.change_flags & PF_ChangeFlag_CHANGED_VALUE, c.reached ? 1 : 0);
        EXPECT_EQ(extra.evt_out_flags, c.reached ? PF_EO_HANDLED_EVENT : 0);
        EXPECT_EQ(extra.u.do_click.continue_refcon[3], -1);
        EXPECT_EQ(extra.u.do_click.continue_refcon[2], 0); // the final event took its editor along
    }
    EXPECT_TRUE(host->suites().outstanding().empty());
}

TEST_F(EventGuardTest, ClickOnAHandleFlagsTheCountParameter)
{
    PF_EventExtra extra{};
    EXPECT_EQ(click(8, 12, kHandleRowY, extra), PF_Err_NONE);
    EXPECT_EQ(array.defs[8].uu.change_flags & PF_ChangeFlag_CHANGED_VALUE, 1);
    EXPECT_EQ(extra.u.do_click.continue_refcon[3], 0);
    EXPECT_EQ(extra.u.do_click.continue_refcon[0], 32);
    EXPECT_EQ(extra.u.do_click.continue_refcon[1], 230);
}

} // namespace
} // namespace vorlane::sim::test
