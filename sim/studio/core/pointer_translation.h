// How the pointer over the panel becomes the host's custom-UI events for the effect's control: a
// press in the title row or the control area is a click with its click count, moves with the button
// held are drags of that gesture (relative to the area it started in, wherever the pointer goes), the
// release is the gesture's final drag, and a move with no button down asks the effect for a cursor.
#pragma once

#include "panel/control_panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace vorlane::studio {

enum class PointerPhase { Press, Drag, Release, Move };

struct PanelEvent {
    enum class Kind { Click, Drag, Cursor } kind = Kind::Click;
    sim::PanelArea area = sim::PanelArea::Control;
    int x = 0; // relative to the area's frame
    int y = 0;
    int clicks = 1;
    bool last = false;
};

class PointerTranslation {
public:
    // The areas' frames in panel coordinates (right and bottom inclusive), as the host reports them.
    PointerTranslation(const PF_Rect& title, const PF_Rect& control);

    // The event for a mouse event over the panel (its position in panel points, its click count), or
    // nothing when it sends none (a press outside the control, a drag or release with no gesture
    // under way, a move outside). On a display of more pixels to a point the position has a
    // fraction: it belongs to the point it lies in.
    std::optional<PanelEvent> translate(PointerPhase phase, const juce::MouseEvent& e);
    bool inGesture() const { return gestureArea.has_value(); }

    // Which area holds the point, if any.
    std::optional<sim::PanelArea> areaAt(int x, int y) const;

private:
    std::optional<PanelEvent> translate(PointerPhase phase, int x, int y, int clicks);
    PanelEvent relative(PanelEvent::Kind kind, sim::PanelArea area, int x, int y) const;

    PF_Rect titleFrame;
    PF_Rect controlFrame;
    std::optional<sim::PanelArea> gestureArea;
};

} // namespace vorlane::studio
