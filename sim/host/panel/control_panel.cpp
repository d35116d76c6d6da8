/*
 * Drives the custom control of one instance's parameter and lays out the host's own rows around
 * it. Every event is built by makeEvent with the control's parameter index and an area frame, then
 * sent to the instance by send, which gathers the flags the effect set. A click that asks for
 * drags is kept as the gesture, and each drag copies it, so drags need an earlier click. A new
 * click or the panel's destruction ends an open gesture with a final drag. rows, rowOf, controlOf
 * and controlAt work out positions from the layout constants each time they are called.
 */
#include "panel/control_panel.h"

#include "panel/panel_fields.h"
#include "panel/panel_rows.h"

#include <algorithm>
#include <iterator>

namespace vorlane::sim {

// The index is taken once here, and every row layout and event uses it.
ControlPanel::ControlPanel(Instance& target) : instance(target), paramIndex(target.streams().customControlIndex())
{
}

ControlPanel::~ControlPanel()
{
    // Destroying the panel mid-gesture still sends the effect its final drag.
    finishGesture();
}

void ControlPanel::finishGesture()
{
    if (!gesture)
        return;
    // The drag is marked last, which clears the gesture, so this sends at most one event.
    drag(lastPoint.h, lastPoint.v, true);
}

PF_Rect ControlPanel::frame(PanelArea area) const
{
    // The title row's frame runs from the panel's left edge at y 120 down to 139.
    if (area == PanelArea::Title)
        return PF_Rect{0, kTitleTop, kControlLeft + kControlWidth, kTitleTop + kRowHeight - 1};
    const int top = kTitleTop + kRowHeight;
    // With the constants: left 20, top 140, right 419, bottom 239.
    return PF_Rect{kControlLeft, top, kControlLeft + kControlWidth - 1, top + kControlHeight - 1};
}

std::vector<PanelRow> ControlPanel::rows() const
{
    const ParamStreams& streams = instance.streams();
    std::vector<PanelRow> shown;
    // Rows before the control start under the header and must end by the title row's top: tops 20,
    // 40, 60, 80 and 100, so five at most.
    int top = kRowHeight;
    for (int i = 1; i < paramIndex && top + kRowHeight <= kTitleTop; ++i)
        if (shownInPanel(streams.at(i))) {
            shown.push_back({i, top});
            top += kRowHeight;
        }
    // Rows after the control start under the control area, at 240, with no limit.
    top = kTitleTop + kRowHeight + kControlHeight;
    for (int i = paramIndex + 1; i < streams.count(); ++i)
        if (shownInPanel(streams.at(i))) {
            shown.push_back({i, top});
            top += kRowHeight;
        }
    return shown;
}

std::optional<PanelRow> ControlPanel::rowOf(int index) const
{
    for (const PanelRow& row : rows())
        if (row.index == index)
            return row;
    return std::nullopt;
}

std::optional<PanelControl> ControlPanel::controlOf(int index) const
{
    const auto row = rowOf(index);
    if (!row)
        return std::nullopt;
    const PF_ParamDef& def = instance.streams().at(index).def;
    // One row tall, from the value column to the panel's right edge.
    const PF_Rect field{kPanelValueColumn, row->top, kPanelWidth - 1, row->top + kRowHeight - 1};
    if (isNumberField(def))
        return PanelControl{PanelControl::Kind::Number, index, field};
    if (def.param_type == PF_Param_CHECKBOX)
        return PanelControl{PanelControl::Kind::Checkbox, index, field};
    return std::nullopt;
}

std::optional<PanelControl> ControlPanel::controlAt(int x, int y) const
{
    // Points left of the value column, past the panel's width or above its top hold no control.
    if (x < kPanelValueColumn || x >= kPanelWidth || y < 0)
        return std::nullopt;
    // In the header row only Reset's 44 points, from x 200 to 243, take the pointer.
    if (y < kRowHeight) {
        if (x >= kPanelValueColumn + kResetWidth)
            return std::nullopt;
        return PanelControl{PanelControl::Kind::Reset, 0,
                            PF_Rect{kPanelValueColumn, 0, kPanelValueColumn + kResetWidth - 1, kRowHeight - 1}};
    }
    // A point inside the title row or control area matches no row and gives nothing.
    for (const PanelRow& row : rows())
        if (y >= row.top && y < row.top + kRowHeight)
            return controlOf(row.index);
    return std::nullopt;
}

PF_EventExtra ControlPanel::makeEvent(PF_EventType type, PanelArea area) const
{
    PF_EventExtra extra{};
    extra.e_type = type;
    extra.effect_win.index = paramIndex;
    // Any area other than Title is reported as the control.
    extra.effect_win.area = area == PanelArea::Title ? PF_EA_PARAM_TITLE : PF_EA_CONTROL;
    extra.effect_win.current_frame = frame(area);
    extra.effect_win.param_title_frame = frame(PanelArea::Title);
    return extra;
}

PanelEventResult ControlPanel::send(PF_EventExtra& extra, PF_EventType type)
{
    PanelEventResult result;
    result.outcome = instance.event(extra);
    result.evtOutFlags = extra.evt_out_flags;
    // The click and cursor fields are read only for the event types that fill them.
    if (type == PF_Event_DO_CLICK || type == PF_Event_DRAG) {
        result.sendDrag = extra.u.do_click.send_drag;
        result.grabbed = extra.u.do_click.continue_refcon[3];
    }
    if (type == PF_Event_ADJUST_CURSOR)
        result.setCursor = extra.u.adjust_cursor.set_cursor;
    return result;
}

PanelEventResult ControlPanel::click(PanelArea area, int x, int y, int clicks, bool last)
{
    // A new press ends any gesture left open before it is sent.
    finishGesture();
    PF_EventExtra extra = makeEvent(PF_Event_DO_CLICK, area);
    const PF_Rect where = extra.effect_win.current_frame;
    PF_DoClickEventInfo& click = extra.u.do_click;
    // Points are given relative to the area; 5, 5 in the control area becomes 25, 145.
    click.screen_point = PF_Point{where.left + x, where.top + y};
    click.num_clicks = clicks;
    click.last_time = last;
    const PanelEventResult result = send(extra, PF_Event_DO_CLICK);
    // The host keeps the gesture for its drags while the effect asks for them.
    if (!last && extra.u.do_click.send_drag) {
        gesture = extra;
        lastPoint = PF_Point{x, y};
    } else {
        // A final click, or one the effect wants no drags for, leaves no gesture, so later drags
        // send nothing.
        gesture.reset();
    }
    return result;
}

PanelEventResult ControlPanel::drag(int x, int y, bool last)
{
    if (!gesture)
        return PanelEventResult{}; // no gesture under way: the host sends nothing
    PF_EventExtra extra = *gesture;
    extra.e_type = PF_Event_DRAG;
    // Cleared so the stored click's out flags do not show up in this drag's result.
    extra.evt_out_flags = 0;
    const PF_Rect where = extra.effect_win.current_frame;
    PF_DoClickEventInfo& drag = extra.u.drag;
    drag.screen_point = PF_Point{where.left + x, where.top + y};
    drag.last_time = last;
    lastPoint = PF_Point{x, y};
    // Cleared before sending, so a final drag ends the gesture and skips the continuation copy
    // below.
    if (last)
        gesture.reset();
    const PanelEventResult result = send(extra, PF_Event_DRAG);
    // The next drag gets the continuation words as this one left them: a drag may let go of the
    // grabbed component (when it adds or removes a stop), and the rest of the gesture must see that.
    if (gesture)
        std::copy(std::begin(drag.continue_refcon), std::end(drag.continue_refcon),
                  std::begin(gesture->u.do_click.continue_refcon));
    return result;
}

PanelEventResult ControlPanel::cursor(PanelArea area, int x, int y)
{
    PF_EventExtra extra = makeEvent(PF_Event_ADJUST_CURSOR, area);
    const PF_Rect where = extra.effect_win.current_frame;
    extra.u.adjust_cursor.screen_point = PF_Point{where.left + x, where.top + y};
    // Cursor events neither need a gesture nor change one.
    return send(extra, PF_Event_ADJUST_CURSOR);
}

} // namespace vorlane::sim
