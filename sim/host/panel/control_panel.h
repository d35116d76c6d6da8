// The effect-controls panel of one instance, as the host lays it out for the "Color Gradient"
// control: a title row and a 400 × 100 control area under it. It sends the control's custom-UI
// events (clicks, drags, cursor moves, draws) and shows what the effect drew.
#pragma once

#include "model/instance.h"
#include "panel/rgb_picture.h"

#include <optional>

namespace vorlane::sim {

enum class PanelArea { Title, Control };

struct PanelEventResult {
    CommandOutcome outcome;
    A_long evtOutFlags = 0;
    PF_Boolean sendDrag = 0;
    A_long setCursor = 0;
    A_intptr_t grabbed = 0; // continue_refcon[3] after the event
};

class ControlPanel {
public:
    // The panel of the instance's parameter that draws its own control.
    explicit ControlPanel(Instance& instance);
    ~ControlPanel();

    ControlPanel(const ControlPanel&) = delete;
    ControlPanel& operator=(const ControlPanel&) = delete;

    // The frames of the two areas, in panel coordinates (right and bottom inclusive, as the host
    // reports them).
    PF_Rect frame(PanelArea area) const;

    // A press at (x, y) relative to the area's frame; clicks is the click count; last marks the
    // gesture's final event. The continuation words the effect writes are kept for the drags.
    PanelEventResult click(PanelArea area, int x, int y, int clicks, bool last);
    // A drag of the gesture the last click started, at (x, y) relative to that click's area, with
    // the continuation words as the gesture's previous event left them.
    PanelEventResult drag(int x, int y, bool last);
    PanelEventResult cursor(PanelArea area, int x, int y);
    // Draws the area; the picture is that area as the panel shows it afterwards (400 × 100 for the
    // control area, times the display scale).
    PanelEventResult draw(PanelArea area, RgbPicture* picture = nullptr);

    // The whole panel: every visible parameter's name and value in rows, the title row with the
    // preview bar and the control area, each drawn by the effect through real draw events.
    RgbPicture drawPanel();

    // Pictures are drawn with this many pixels to a panel point (1 to 4), as on a display of that
    // scale: the host's text and the effect's Drawbot drawing at full resolution, not enlarged.
    // Events keep their panel coordinates.
    void setDisplayScale(int pixelsPerPoint);
    int displayScale() const { return scale; }

    // The panel's fixed layout, in panel coordinates.
    static constexpr int kPanelWidth = 440;
    static constexpr int kRowHeight = 20;
    static constexpr int kTitleTop = 120;
    static constexpr int kControlLeft = 20;
    static constexpr int kControlWidth = 400;
    static constexpr int kControlHeight = 100;

private:
    // Ends a gesture the user left open with its final drag, as the mouse's release always does.
    void finishGesture();
    PF_EventExtra makeEvent(PF_EventType type, PanelArea area) const;
    PanelEventResult send(PF_EventExtra& extra, PF_EventType type);
    // Makes the canvas at least this many points tall (the panel's width), keeping what it shows.
    void growCanvas(int height);
    // The host's own part of an area before the effect draws: background, and the title row's name.
    void paintHostPart(PanelArea area);

    Instance& instance;
    int paramIndex;
    // The gesture under way: the click's event record, holding the continuation words as the
    // gesture's latest event left them, which the next drag carries.
    std::optional<PF_EventExtra> gesture;
    PF_Point lastPoint{}; // where the gesture's pointer was last, relative to its area
    // The panel as it shows now, scale pixels to a panel point; draw events paint onto it.
    RgbPicture canvas;
    int scale = 1;
};

} // namespace vorlane::sim
