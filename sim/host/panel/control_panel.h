// The effect-controls panel of one instance, as the host lays it out for the "Color Gradient"
// control: a header, the rows of the visible parameters, and the control's title row and 400 × 100
// control area. It sends the control's custom-UI events (clicks, drags, cursor moves, draws), shows
// what the effect drew, and runs the host's own controls in the rows: number fields (dragged or
// typed), checkboxes and Reset.
#pragma once

#include "model/instance.h"
#include "panel/panel_fields.h"
#include "panel/rgb_picture.h"

#include <optional>
#include <string>
#include <vector>

namespace vorlane::sim {

enum class PanelArea { Title, Control };

struct PanelEventResult {
    CommandOutcome outcome;
    A_long evtOutFlags = 0;
    PF_Boolean sendDrag = 0;
    A_long setCursor = 0;
    A_intptr_t grabbed = 0; // continue_refcon[3] after the event
};

// A visible parameter's row: its name, and its value from the value column on.
struct PanelRow {
    int index; // the parameter
    int top;   // in panel coordinates; each row is ControlPanel::kRowHeight tall
};

// A control of the host's own in the panel.
struct PanelControl {
    enum class Kind { Reset, Number, Checkbox };
    Kind kind = Kind::Reset;
    int index = 0;   // the parameter; 0 for Reset, which puts every parameter back
    PF_Rect frame{}; // where it takes the pointer, in panel coordinates (right and bottom inclusive)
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
    // The panel drawn again at the instance's time where it changed since it was last drawn, as a
    // host does as time moves: each row whose parameter changed, and each of the effect's areas
    // whose drawing (sent to the effect as always) came out different. The rectangles drawn anew,
    // in panel points: the whole panel when its rows moved, its scale changed or it was never drawn.
    // The panel then shows what drawPanel would draw.
    std::vector<CanvasRect> drawChanges();
    // The panel as it was last drawn, at the display scale.
    const RgbPicture& picture() const { return canvas; }

    // Pictures are drawn with this many pixels to a panel point (1 to 4), as on a display of that
    // scale: the host's text and the effect's Drawbot drawing at full resolution, not enlarged.
    // Events keep their panel coordinates.
    void setDisplayScale(int pixelsPerPoint);
    int displayScale() const { return displayScale_; }

    // The rows, top to bottom: the visible parameters before the control from under the header
    // down to its title row (a hidden one leaves no row; rows that do not fit are left out), then
    // every visible parameter after it, under the control area.
    std::vector<PanelRow> rows() const;
    // The row of a parameter, when the panel shows one.
    std::optional<PanelRow> rowOf(int index) const;
    // The host's control in a parameter's row: its number field or its checkbox, from the value
    // column to the panel's right edge; nothing for other kinds and parameters the panel has no row of.
    std::optional<PanelControl> controlOf(int index) const;
    // The host's control at a point in panel coordinates: Reset in the header, or the control of the
    // row there.
    std::optional<PanelControl> controlAt(int x, int y) const;
    // The number in the number field of the parameter; PanelInputError when the panel has none.
    double number(int index) const;

    // The number field of another row, in row order from the parameter's, around from the last to the
    // first (forward) or the other way: where Tab and Shift+Tab take the typing. Nothing when the
    // panel shows no number field but the parameter's own, or none at all.
    std::optional<int> nextNumberField(int index, bool forward) const;

    // The host's own controls. A parameter without that control in the panel's rows, or typed text
    // that is no number, throws PanelInputError and changes nothing. Otherwise each ends a gesture on
    // the effect's control left open, as a press elsewhere does, then changes the parameter as a
    // user does (clamped to its valid range; a supervised parameter's change is sent to the effect,
    // whose outcome is returned).
    //
    // The number field of the parameter dragged pixels sideways from where the drag began, where it
    // held from (fine: Shift held).
    CommandOutcome dragNumber(int index, double from, int pixels, bool fine);
    // The mouse wheel turned by notches (up: positive) over the number field of the parameter.
    CommandOutcome wheelNumber(int index, int notches, bool fine);
    // Text typed into the number field of the parameter: the effect's outcome, with the number typed
    // and the number taken.
    struct Typed {
        CommandOutcome outcome;
        TypedNumber number;
    };
    Typed typeNumber(int index, const std::string& text);
    // The checkbox of the parameter clicked: ticked when it was not, and back.
    CommandOutcome toggle(int index);
    // Reset in the header: every parameter back to the value it was declared with, in order. The
    // first change the effect refuses stops it; its outcome is returned.
    CommandOutcome reset();
    // The parameter of a row alone back to its declared value.
    CommandOutcome resetParameter(int index);

    // The panel's fixed layout, in panel coordinates.
    static constexpr int kPanelWidth = 440;
    static constexpr int kRowHeight = 20;
    static constexpr int kTitleTop = 120;
    static constexpr int kControlLeft = 20;
    static constexpr int kControlWidth = 400;
    static constexpr int kControlHeight = 100;
    // Reset, from the header's value column on.
    static constexpr int kResetWidth = 44;

private:
    // Ends a gesture the user left open with its final drag, as the mouse's release always does.
    void finishGesture();
    PF_EventExtra makeEvent(PF_EventType type, PanelArea area) const;
    PanelEventResult send(PF_EventExtra& extra, PF_EventType type);
    // Draws every part of the panel onto a new canvas.
    void drawWholePanel();
    // Makes the canvas at least this many points tall (the panel's width), keeping what it shows.
    void growCanvas(int height);
    // The host's own part of an area before the effect draws: background, and the title row's name.
    void paintHostPart(PanelArea area);
    // The definition of a parameter the panel has a row of that kind for; throws PanelInputError
    // naming what is missing otherwise.
    const PF_ParamDef& fieldOf(int index, PanelControl::Kind kind) const;
    // Ends a gesture left open, then sets the parameter.
    CommandOutcome change(int index, const ParamValue& value);

    Instance& instance;
    int paramIndex;
    // The gesture under way: the click's event record, holding the continuation words as the
    // gesture's latest event left them, which the next drag carries.
    std::optional<PF_EventExtra> gesture;
    PF_Point lastPoint{}; // where the gesture's pointer was last, relative to its area
    // The panel as it shows now, scale pixels to a panel point; draw events paint onto it.
    RgbPicture canvas;
    int displayScale_ = 1;
    // What the rows showed when the whole panel was last drawn or brought up to date.
    std::vector<PanelRow> drawnRows;
    std::vector<PF_ParamDef> drawnValues;
};

} // namespace vorlane::sim
