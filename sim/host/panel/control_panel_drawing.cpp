// The panel as the host shows it: the host paints its own parts (background, names, values) and
// sends the effect a draw event for each area of the custom control, whose Drawbot drawing lands
// on the same canvas.
#include "panel/control_panel.h"

#include "panel/drawbot_session.h"
#include "panel/panel_rows.h"

#include <algorithm>

namespace vorlane::sim {

namespace {

// A host frame (right and bottom inclusive) as a canvas rectangle.
CanvasRect rectOf(const PF_Rect& frame)
{
    return CanvasRect{frame.left, frame.top, frame.right + 1, frame.bottom + 1};
}

CanvasRect rowAt(int top)
{
    return CanvasRect{0, top, ControlPanel::kPanelWidth, top + ControlPanel::kRowHeight};
}

RgbPicture crop(const RgbPicture& canvas, CanvasRect r)
{
    RgbPicture picture;
    picture.width = r.right - r.left;
    picture.height = r.bottom - r.top;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(canvas.pixel(r.left, r.top + y), picture.width * 3, picture.pixel(0, y));
    return picture;
}

} // namespace

void ControlPanel::setDisplayScale(int pixelsPerPoint)
{
    const int wanted = std::clamp(pixelsPerPoint, 1, 4);
    if (wanted != scale)
        canvas = RgbPicture{}; // what it showed was drawn at the old scale
    scale = wanted;
}

void ControlPanel::growCanvas(int height)
{
    if (canvas.width == kPanelWidth * scale && canvas.height >= height * scale)
        return;
    RgbPicture grown;
    grown.width = kPanelWidth * scale;
    grown.height = std::max(height * scale, canvas.height);
    grown.rgb.resize(static_cast<size_t>(grown.width) * grown.height * 3);
    paintPanelBackground(grown, CanvasRect{0, 0, kPanelWidth, grown.height / scale}, scale,
                         instance.host().appColour(PF_App_Color_PANEL_BACKGROUND));
    for (int y = 0; y < canvas.height; ++y)
        std::copy_n(canvas.pixel(0, y), std::min(canvas.width, grown.width) * 3, grown.pixel(0, y));
    canvas = std::move(grown);
}

void ControlPanel::paintHostPart(PanelArea area)
{
    const CanvasRect r = rectOf(frame(area));
    paintPanelBackground(canvas, r, scale, instance.host().appColour(PF_App_Color_PANEL_BACKGROUND));
    if (area == PanelArea::Title)
        paintParameterName(canvas, r, scale, instance.streams().at(paramIndex).def.name);
}

PanelEventResult ControlPanel::draw(PanelArea area, RgbPicture* picture)
{
    const CanvasRect r = rectOf(frame(area));
    growCanvas(r.bottom);
    paintHostPart(area);

    PF_EventExtra extra = makeEvent(PF_Event_DRAW, area);
    extra.u.draw.update_rect = extra.effect_win.current_frame;
    PanelEventResult result;
    {
        // What the effect draws lands inside the area; images it leaves unreleased are reported
        // when the session ends with the event.
        DrawbotSession session(instance.host(), canvas, scaled(r, scale), scale);
        extra.contextH = session.context();
        result = send(extra, PF_Event_DRAW);
    }
    if (picture != nullptr)
        *picture = crop(canvas, scaled(r, scale));
    return result;
}

RgbPicture ControlPanel::drawPanel()
{
    HostCore& host = instance.host();
    ParamArray values = instance.buildParams(instance.hostTime());
    const ParamStreams& streams = instance.streams();

    // Rows under the control: the visible parameters after it.
    const int controlBottom = rectOf(frame(PanelArea::Control)).bottom;
    std::vector<int> after;
    for (int i = paramIndex + 1; i < streams.count(); ++i)
        if (shownInPanel(streams.at(i)))
            after.push_back(i);

    canvas = RgbPicture{};
    growCanvas(controlBottom + static_cast<int>(after.size()) * kRowHeight);
    paintHeaderRow(canvas, rowAt(0), scale, host.module().description().name);

    // The visible parameters before the control, from under the header down to its title row. A
    // hidden one leaves no row; the rows left over stay empty.
    int top = kRowHeight;
    for (int i = 1; i < paramIndex && top + kRowHeight <= kTitleTop; ++i)
        if (shownInPanel(streams.at(i))) {
            paintParameterRow(canvas, rowAt(top), scale, values.defs[static_cast<size_t>(i)]);
            top += kRowHeight;
        }

    draw(PanelArea::Title);
    draw(PanelArea::Control);

    top = controlBottom;
    for (int i : after) {
        paintParameterRow(canvas, rowAt(top), scale, values.defs[static_cast<size_t>(i)]);
        top += kRowHeight;
    }
    return canvas;
}

} // namespace vorlane::sim
