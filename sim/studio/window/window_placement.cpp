#include "window_placement.h"

#include "steady_position.h"
#include "window_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vorlane::studio {

namespace {

constexpr int kLargest = 8192;   // points either way
constexpr int kCheckEvery = 50;  // milliseconds
constexpr int kMostChecks = 200; // ten seconds of them
constexpr int kSightingsToSettle = 3;

// The main screen's area in JUCE's points, less what the window manager keeps for its panels and
// docks.
juce::Rectangle<int> workArea(const juce::Displays::Display& screen)
{
    const auto published = publishedWorkArea();
    if (!published)
        return screen.userArea;
    const juce::Rectangle<int> area(published->x, published->y, published->width, published->height);
    return screen.userArea.getIntersection(juce::Desktop::getInstance().getDisplays().physicalToLogical(area, &screen));
}

// The frame the window manager put around the window, in pixels; none until it has shown it.
std::optional<juce::BorderSize<int>> drawnFrame(const juce::ComponentPeer* peer)
{
    const auto published =
        peer != nullptr ? publishedFrame(reinterpret_cast<std::uintptr_t>(peer->getNativeHandle())) : std::nullopt;
    if (!published)
        return std::nullopt;
    return juce::BorderSize<int>(published->top, published->left, published->bottom, published->right);
}

// The frame in points, each side rounded up so that the window with its frame fits where it is put.
juce::BorderSize<int> pointsOf(const std::optional<juce::BorderSize<int>>& drawn, const juce::Displays::Display& screen)
{
    if (!drawn)
        return {};
    const auto points = [&screen](int pixels) { return static_cast<int>(std::ceil(pixels / screen.scale)); };
    return {points(drawn->getTop()), points(drawn->getLeft()), points(drawn->getBottom()), points(drawn->getRight())};
}

// The frame as JUCE counts it when it asks the window manager for a place: its own record of the
// frame in points, in pixels cut to whole pixels.
juce::BorderSize<int> frameAsJuceCounts(const juce::ComponentPeer* peer)
{
    const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
    return frame ? frame->multipliedBy(peer->getPlatformScaleFactor()) : juce::BorderSize<int>();
}

// The window's top-left near that of wanted where it stays once the window manager has framed it
// and JUCE has read its position back (see steady_position.h).
juce::Point<int> steadyTopLeft(const juce::Rectangle<int>& wanted, const juce::Rectangle<int>& area,
                               const juce::BorderSize<int>& drawn, const juce::ComponentPeer* peer,
                               const juce::Displays::Display& screen)
{
    const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
    const juce::Rectangle<int> areaPixels = displays.logicalToPhysical(area, &screen);
    const juce::Rectangle<int> windowPixels = displays.logicalToPhysical(wanted, &screen);
    const juce::BorderSize<int> counted = frameAsJuceCounts(peer);
    const auto pixel = [&](int x, int y) {
        return displays.logicalToPhysical(juce::Rectangle<int>(x, y, 1, 1), &screen).getPosition();
    };
    const auto point = [&](int x, int y) {
        return displays.physicalToLogical(juce::Rectangle<int>(x, y, 1, 1), &screen).getPosition();
    };
    const PlacementAxis across{areaPixels.getX(), areaPixels.getWidth(),
                               windowPixels.getWidth() + drawn.getLeftAndRight(), drawn.getLeft(), counted.getLeft()};
    const PlacementAxis down{areaPixels.getY(), areaPixels.getHeight(),
                             windowPixels.getHeight() + drawn.getTopAndBottom(), drawn.getTop(), counted.getTop()};
    return {steadyPosition(
                wanted.getX(), across, [&](int x) { return pixel(x, wanted.getY()).x; },
                [&](int x) { return point(x, windowPixels.getY()).x; }),
            steadyPosition(
                wanted.getY(), down, [&](int y) { return pixel(wanted.getX(), y).y; },
                [&](int y) { return point(windowPixels.getX(), y).y; })};
}

} // namespace

WindowPlacement::WindowPlacement(juce::ResizableWindow& w, juce::Point<int> preferredSize, juce::Point<int> leastSize)
    : window(w), preferred(preferredSize), least(leastSize)
{
    window.addComponentListener(this);
}

WindowPlacement::~WindowPlacement()
{
    window.removeComponentListener(this);
}

void WindowPlacement::place()
{
    settled_ = false;
    sightings = 0;
    checksLeft = kMostChecks;
    placeNow();
    startTimer(kCheckEvery);
}

void WindowPlacement::placeNow()
{
    const juce::ScopedValueSetter<bool> ours(placing, true);
    const juce::Displays::Display* screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const juce::Rectangle<int> area = screen != nullptr ? workArea(*screen) : juce::Rectangle<int>();
    const juce::ComponentPeer* peer = window.getPeer();
    drawn = drawnFrame(peer);
    const juce::BorderSize<int> frame = screen != nullptr ? pointsOf(drawn, *screen) : juce::BorderSize<int>();
    const juce::Rectangle<int> room = frame.subtractedFrom(area);
    // A screen smaller than the least size takes the window smaller. The limits go to the window
    // manager only when they change.
    const juce::Point<int> smallest =
        area.isEmpty() ? least
                       : juce::Point<int>(std::min(least.x, room.getWidth()), std::min(least.y, room.getHeight()));
    const juce::ComponentBoundsConstrainer& limits = *window.getConstrainer();
    if (limits.getMinimumWidth() != smallest.x || limits.getMinimumHeight() != smallest.y ||
        limits.getMaximumWidth() != kLargest || limits.getMaximumHeight() != kLargest)
        window.setResizeLimits(smallest.x, smallest.y, kLargest, kLargest);
    juce::Rectangle<int> placed = window.getBounds().withSize(preferred.x, preferred.y);
    if (!area.isEmpty()) {
        const juce::Rectangle<int> framed = frame.addedTo(
            juce::Rectangle<int>(std::min(preferred.x, room.getWidth()), std::min(preferred.y, room.getHeight())));
        const juce::Rectangle<int> wanted = frame.subtractedFrom(framed.withCentre(area.getCentre()));
        placed =
            wanted.withPosition(steadyTopLeft(wanted, area, drawn.value_or(juce::BorderSize<int>()), peer, *screen));
    }
    if (placed != target && !target.isEmpty())
        earlierTargets.push_back(target);
    target = placed;
    if (window.getBounds() != placed && movesLeft > 0) {
        --movesLeft;
        window.setBounds(placed);
    }
}

void WindowPlacement::timerCallback()
{
    if (letGo || --checksLeft < 0) {
        stopTimer();
        return;
    }
    // The frame may be known by now, the display's scale learnt, or a late answer have moved it.
    placeNow();
    sightings = isThere() ? sightings + 1 : 0;
    if (sightings >= kSightingsToSettle) {
        settled_ = true;
        stopTimer();
    }
}

bool WindowPlacement::isThere() const
{
    const juce::ComponentPeer* peer = window.getPeer();
    if (peer == nullptr || window.getBounds() != target)
        return false;
    const juce::BorderSize<int> counted = frameAsJuceCounts(peer);
    if (!drawn || (counted.getTopAndBottom() == 0 && counted.getLeftAndRight() == 0))
        return false;
    const auto real = windowOnScreen(reinterpret_cast<std::uintptr_t>(peer->getNativeHandle()));
    const juce::Displays& displays = juce::Desktop::getInstance().getDisplays();
    return real &&
           displays.physicalToLogical(juce::Rectangle<int>(real->x, real->y, real->width, real->height)) == target;
}

void WindowPlacement::componentMovedOrResized(juce::Component&, bool, bool)
{
    // Until it has settled the timer watches it.
    if (placing || letGo || !settled_)
        return;
    const juce::Rectangle<int> now = window.getBounds();
    if (now == target)
        return;
    const bool squeezed = now.getWidth() < window.getConstrainer()->getMinimumWidth() ||
                          now.getHeight() < window.getConstrainer()->getMinimumHeight();
    if (squeezed || std::find(earlierTargets.begin(), earlierTargets.end(), now) != earlierTargets.end())
        place(); // a late answer to a request made as it opened
    else
        letGo = true;
}

} // namespace vorlane::studio
