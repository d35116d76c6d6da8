/*
 * Turns raw pointer positions into panel events. A press looks up the area under the pointer and
 * remembers it as the gesture's area. Drags and the release are measured against that remembered
 * area's frame, and the release forgets it. Moves are measured against whatever area lies under
 * them, so they neither need nor touch a gesture.
 */
#include "pointer_translation.h"

#include <cmath>

namespace vorlane::studio {

namespace {

bool contains(const PF_Rect& frame, int x, int y)
{
    // Both edges are inclusive, so a frame with left 0 and right 10 holds the eleven columns 0 to
    // 10.
    return x >= frame.left && x <= frame.right && y >= frame.top && y <= frame.bottom;
}

} // namespace

PointerTranslation::PointerTranslation(const PF_Rect& title, const PF_Rect& control)
    : titleFrame(title), controlFrame(control)
{
}

std::optional<sim::PanelArea> PointerTranslation::areaAt(int x, int y) const
{
    // Control is tested first, so a point inside both frames counts as Control.
    if (contains(controlFrame, x, y))
        return sim::PanelArea::Control;
    if (contains(titleFrame, x, y))
        return sim::PanelArea::Title;
    return std::nullopt;
}

PanelEvent PointerTranslation::relative(PanelEvent::Kind kind, sim::PanelArea area, int x, int y) const
{
    // Every area but Title is measured against the control frame.
    const PF_Rect& frame = area == sim::PanelArea::Title ? titleFrame : controlFrame;
    PanelEvent event;
    event.kind = kind;
    event.area = area;
    // A press at x 15 over a frame whose left is 10 gives 5; a drag past the frame's edge gives
    // negative or larger values.
    event.x = x - frame.left;
    event.y = y - frame.top;
    return event;
}

std::optional<PanelEvent> PointerTranslation::translate(PointerPhase phase, const juce::MouseEvent& e)
{
    // Floor rather than truncation, so x −0.5 becomes −1 and stays outside a frame that starts at
    // 0.
    return translate(phase, static_cast<int>(std::floor(e.position.x)), static_cast<int>(std::floor(e.position.y)),
                     e.getNumberOfClicks());
}

std::optional<PanelEvent> PointerTranslation::translate(PointerPhase phase, int x, int y, int clicks)
{
    switch (phase) {
    case PointerPhase::Press: {
        // Set again on every press, so a press outside the frames clears any gesture left from
        // before.
        gestureArea = areaAt(x, y);
        if (!gestureArea)
            return std::nullopt;
        PanelEvent event = relative(PanelEvent::Kind::Click, *gestureArea, x, y);
        event.clicks = clicks;
        return event;
    }
    case PointerPhase::Drag:
    case PointerPhase::Release: {
        if (!gestureArea)
            return std::nullopt;
        PanelEvent event = relative(PanelEvent::Kind::Drag, *gestureArea, x, y);
        // A release carries no click count, so clicks keeps its default of 1.
        event.last = phase == PointerPhase::Release;
        if (event.last)
            gestureArea.reset();
        return event;
    }
    case PointerPhase::Move: {
        const auto area = areaAt(x, y);
        if (!area)
            return std::nullopt;
        return relative(PanelEvent::Kind::Cursor, *area, x, y);
    }
    }
    // Reached only for a phase value outside the enumerators.
    return std::nullopt;
}

} // namespace vorlane::studio
