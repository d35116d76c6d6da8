// The cursor over the control: announced inside the control area (edges included) and over the
// title row's right half (down to one unit below it); left alone elsewhere.
#include "bridge_fixture.h"

namespace vorlane::sim::test {
namespace {

using CursorTest = BridgeTest;

TEST_F(CursorTest, AnnouncedOverTheControlOnly)
{
    struct Case {
        PanelArea area;
        int x, y; // relative to the area's frame
        bool inside;
    };
    // Control area: frame (20, 140, 419, 239). Title row: frame (0, 120, 420, 139), whose middle is 210.
    const Case cases[] = {
        {PanelArea::Control, 0, 0, true},      {PanelArea::Control, 399, 99, true},
        {PanelArea::Control, 399, 0, true},    {PanelArea::Control, 0, 99, true},
        {PanelArea::Control, 400, 50, false},  {PanelArea::Control, -1, 50, false},
        {PanelArea::Control, 200, 100, false}, {PanelArea::Control, 200, -1, false},
        {PanelArea::Title, 210, 10, true},     {PanelArea::Title, 420, 10, true},
        {PanelArea::Title, 300, 20, true},     {PanelArea::Title, 209, 10, false},
        {PanelArea::Title, 20, 10, false},     {PanelArea::Title, 421, 10, false},
        {PanelArea::Title, 300, 21, false},    {PanelArea::Title, 300, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area == PanelArea::Title ? "title " : "control ") + std::to_string(c.x) + ", " +
                     std::to_string(c.y));
        const PanelEventResult r = panel->cursor(c.area, c.x, c.y);
        EXPECT_EQ(r.outcome.code, PF_Err_NONE);
        EXPECT_EQ(r.setCursor, c.inside ? PF_Cursor_CROSSHAIRS : 0);
        EXPECT_EQ(r.evtOutFlags, 0);
    }
}

} // namespace
} // namespace vorlane::sim::test
