// The panel as the host shows it: the host paints its own parts (background, names, values) and
// sends the effect a draw event for each area of the custom control, whose Drawbot drawing lands
// on the same canvas.
#include "panel/control_panel.h"

#include "panel/drawbot_session.h"
#include "panel/panel_rows.h"
#include "streams/expression_chain.h"

#include <algorithm>
#include <cstring>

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

bool sameRows(const std::vector<PanelRow>& a, const std::vector<PanelRow>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PanelRow& x, const PanelRow& y) { return x.index == y.index && x.top == y.top; });
}

// A row shows nothing but its parameter's definition: name, flags and value.
bool sameDefinition(const PF_ParamDef& a, const PF_ParamDef& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

void ControlPanel::setDisplayScale(int pixelsPerPoint)
{
    const int wanted = std::clamp(pixelsPerPoint, 1, 4);
    if (wanted != displayScale_)
        canvas = RgbPicture{}; // what it showed was drawn at the old scale
    displayScale_ = wanted;
}

void ControlPanel::growCanvas(int height)
{
    if (canvas.width == kPanelWidth * displayScale_ && canvas.height >= height * displayScale_)
        return;
    RgbPicture grown;
    grown.width = kPanelWidth * displayScale_;
    grown.height = std::max(height * displayScale_, canvas.height);
    grown.rgb.resize(static_cast<size_t>(grown.width) * grown.height * 3);
    paintPanelBackground(grown, CanvasRect{0, 0, kPanelWidth, grown.height / displayScale_}, displayScale_,
                         instance.host().appColour(PF_App_Color_PANEL_BACKGROUND));
    for (int y = 0; y < canvas.height; ++y)
        std::copy_n(canvas.pixel(0, y), std::min(canvas.width, grown.width) * 3, grown.pixel(0, y));
    canvas = std::move(grown);
}

void ControlPanel::paintHostPart(PanelArea area)
{
    const CanvasRect r = rectOf(frame(area));
    paintPanelBackground(canvas, r, displayScale_, instance.host().appColour(PF_App_Color_PANEL_BACKGROUND));
    if (area == PanelArea::Title)
        paintParameterName(canvas, r, displayScale_, instance.streams().at(paramIndex).def.name);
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
        DrawbotSession session(instance.host(), canvas, scaled(r, displayScale_), displayScale_);
        extra.contextH = session.context();
        result = send(extra, PF_Event_DRAW);
    }
    if (picture != nullptr)
        *picture = crop(canvas, scaled(r, displayScale_));
    return result;
}

RgbPicture ControlPanel::drawPanel()
{
    drawWholePanel();
    return canvas;
}

void ControlPanel::drawWholePanel()
{
    // The values the rows show and the effect's two draw events spend one budget.
    const ExpressionChain::SharedBudget budget(instance.expressions());
    ParamArray values = instance.buildParams(instance.hostTime());
    const std::vector<PanelRow> shown = rows();
    const auto paintRow = [&](const PanelRow& row) {
        paintParameterRow(canvas, rowAt(row.top), displayScale_, values.defs[static_cast<size_t>(row.index)]);
    };

    const int controlBottom = rectOf(frame(PanelArea::Control)).bottom;
    canvas = RgbPicture{};
    growCanvas(shown.empty() ? controlBottom : std::max(controlBottom, shown.back().top + kRowHeight));
    paintHeaderRow(canvas, rowAt(0), displayScale_, instance.host().module().description().name);

    // The rows above the control first, then the effect's two areas, then the rows under them.
    for (const PanelRow& row : shown)
        if (row.top < kTitleTop)
            paintRow(row);
    draw(PanelArea::Title);
    draw(PanelArea::Control);
    for (const PanelRow& row : shown)
        if (row.top >= controlBottom)
            paintRow(row);
    drawnRows = shown;
    drawnValues = std::move(values.defs);
}

std::vector<CanvasRect> ControlPanel::drawChanges()
{
    const std::vector<PanelRow> shown = rows();
    if (canvas.rgb.empty() || !sameRows(shown, drawnRows)) {
        drawWholePanel();
        return {CanvasRect{0, 0, kPanelWidth, canvas.height / displayScale_}};
    }
    const ExpressionChain::SharedBudget budget(instance.expressions());
    ParamArray values = instance.buildParams(instance.hostTime());
    std::vector<CanvasRect> changed;
    for (const PanelRow& row : shown) {
        const auto index = static_cast<size_t>(row.index);
        if (sameDefinition(values.defs[index], drawnValues[index]))
            continue;
        paintPanelBackground(canvas, rowAt(row.top), displayScale_,
                             instance.host().appColour(PF_App_Color_PANEL_BACKGROUND));
        paintParameterRow(canvas, rowAt(row.top), displayScale_, values.defs[index]);
        changed.push_back(rowAt(row.top));
    }
    for (const PanelArea area : {PanelArea::Title, PanelArea::Control}) {
        const CanvasRect r = rectOf(frame(area));
        const RgbPicture before = crop(canvas, scaled(r, displayScale_));
        RgbPicture after;
        draw(area, &after);
        if (after.rgb != before.rgb)
            changed.push_back(r);
    }
    drawnValues = std::move(values.defs);
    return changed;
}

} // namespace vorlane::sim
