/*
 * Checks that PointerTranslation turns pointer gestures, given in panel points, into the panel
 * events the host receives. Each case runs a sequence of pointer phases through its own fresh
 * translation, wraps each phase in a JUCE mouse event, and compares the text form of each result
 * with the expected one. The translation keeps gesture state between calls. A press inside an area
 * starts a gesture, and its drags and release are then reported relative to that area even when
 * the pointer leaves it. Coordinates are taken from the frame's top-left corner and rounded down,
 * and the right and bottom edges count as inside.
 */
#include "pointer_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane::studio {
namespace {

using Kind = PanelEvent::Kind;
using sim::PanelArea;

// The panel's frames: the title row at y 120..139 across 0..419, the control area 20..419 × 140..239.
PointerTranslation translation()
{
    // A new translation is built for every case, so gesture state from one case never carries into
    // the next.
    return PointerTranslation(PF_Rect{0, 120, 420, 139}, PF_Rect{20, 140, 419, 239});
}

// One step of a scripted gesture; clicks is passed through as the mouse event's click count.
struct Pointer {
    PointerPhase phase;
    float x, y; // in panel points
    int clicks;
};

// The mouse event JUCE hands the panel's component for the pointer.
juce::MouseEvent mouseEvent(juce::Component& panel, const Pointer& p)
{
    const juce::Point<float> at(p.x, p.y);
    const juce::Time now = juce::Time::getCurrentTime();
    // The left button is reported held for Press and Drag only. Move and Release get no button
    // modifier.
    const bool down = p.phase != PointerPhase::Move && p.phase != PointerPhase::Release;
    // The panel serves as both the event component and the originating one. The last flag,
    // mouseWasDraggedSinceMouseDown, is set only for Drag phases.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                            down ? juce::ModifierKeys::leftButtonModifier : 0, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &panel, &panel,
                            now, at, now, p.clicks, p.phase == PointerPhase::Drag);
}

// What the host sends, as text: "click control 12,90 x1", "drag control 40,90 last", "cursor title 5,5",
// "none".
std::string describe(const std::optional<PanelEvent>& e)
{
    // An empty result, meaning nothing is sent to the host, becomes "none" so that it can sit in
    // the same expected list as real events.
    if (!e)
        return "none";
    // Any kind that is neither Click nor Drag is written as "cursor".
    const char* kind = e->kind == Kind::Click ? "click" : e->kind == Kind::Drag ? "drag" : "cursor";
    std::string text = std::string(kind) + (e->area == PanelArea::Title ? " title " : " control ") +
                       std::to_string(e->x) + "," + std::to_string(e->y);
    // Only clicks carry a count. For example, a press with clicks 2 gives "click control 12,90
    // x2".
    if (e->kind == Kind::Click)
        text += " x" + std::to_string(e->clicks);
    if (e->last)
        text += " last";
    return text;
}

// Worked example: a press at 32,230 falls in the control area, which starts at 20,140, so it
// becomes 12,90. A drag to 19.5,139.5 gives -0.5 on each axis, which rounds down to -1,-1. The
// release is reported as a drag marked last.
TEST(PointerTranslation, PointerGesturesBecomeTheHostsEvents)
{
    struct Case {
        const char* what;
        std::vector<Pointer> pointer;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"press, drag and release in the control area",
         {{PointerPhase::Press, 32, 230, 1}, {PointerPhase::Drag, 60, 230, 1}, {PointerPhase::Release, 80, 231, 1}},
         {"click control 12,90 x1", "drag control 40,90", "drag control 60,91 last"}},
        {"drags leave the area and stay relative to it",
         {{PointerPhase::Press, 32, 230, 1}, {PointerPhase::Drag, 10, 300, 1}, {PointerPhase::Release, 500, 100, 1}},
         {"click control 12,90 x1", "drag control -10,160", "drag control 480,-40 last"}},
        {"a double-click keeps its count",
         {{PointerPhase::Press, 32, 230, 2}, {PointerPhase::Release, 32, 230, 2}},
         {"click control 12,90 x2", "drag control 12,90 last"}},
        {"the title row is an area of its own",
         {{PointerPhase::Press, 300, 125, 1}, {PointerPhase::Release, 300, 125, 1}},
         {"click title 300,5 x1", "drag title 300,5 last"}},
        {"the frames' right and bottom edges are inside",
         {{PointerPhase::Press, 419, 239, 1}, {PointerPhase::Release, 419, 239, 1}},
         {"click control 399,99 x1", "drag control 399,99 last"}},
        {"outside the control nothing is sent, and the gesture sends no drags",
         {{PointerPhase::Press, 10, 200, 1}, {PointerPhase::Drag, 40, 200, 1}, {PointerPhase::Release, 40, 200, 1}},
         {"none", "none", "none"}},
        {"moves ask for the cursor only over the control",
         {{PointerPhase::Move, 100, 150, 1}, {PointerPhase::Move, 5, 130, 1}, {PointerPhase::Move, 5, 300, 1}},
         {"cursor control 80,10", "cursor title 5,10", "none"}},
        {"on a display of two pixels to a point, half points belong to the point they lie in",
         {{PointerPhase::Press, 32.5f, 230.5f, 1},
          {PointerPhase::Drag, 19.5f, 139.5f, 1},
          {PointerPhase::Release, 20.0f, 140.0f, 1}},
         {"click control 12,90 x1", "drag control -1,-1", "drag control 0,0 last"}},
        {"a pointer half a point outside the control area presses nothing",
         {{PointerPhase::Press, 19.5f, 200.0f, 1},
          {PointerPhase::Move, 419.5f, 239.5f, 1},
          {PointerPhase::Move, 420.0f, 200.0f, 1}},
         {"none", "cursor control 399,99", "none"}},
        {"a release ends the gesture",
         {{PointerPhase::Press, 32, 230, 1}, {PointerPhase::Release, 32, 230, 1}, {PointerPhase::Drag, 40, 230, 1}},
         {"click control 12,90 x1", "drag control 12,90 last", "none"}},
    };
    // Desktop's mouse source and Component both need JUCE's GUI layer initialised for as long as
    // the test runs.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component panel;
    for (const Case& c : cases) {
        PointerTranslation t = translation();
        std::vector<std::string> events;
        for (const Pointer& p : c.pointer)
            events.push_back(describe(t.translate(p.phase, mouseEvent(panel, p))));
        EXPECT_EQ(events, c.events) << c.what;
        // Each script ends either with a release or with a gesture that never started, so no
        // gesture may still be open at the end.
        EXPECT_FALSE(t.inGesture()) << c.what;
    }
}

} // namespace
} // namespace vorlane::studio
