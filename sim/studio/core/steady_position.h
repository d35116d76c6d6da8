// Where to put a framed window on X11 so that it stays there. JUCE keeps a window's position in
// points and asks the window manager for it in pixels, less the frame as JUCE counts it (the frame's
// pixels cut down to whole points); the window manager puts the frame there and the window inside it
// by the frame's real pixels; JUCE reads the window's position back rounded to points, and on its
// first paint asks for that position again. Where the frame is not a whole number of points (one
// pixel of border on a screen of two pixels to a point) that round trip moves the window on by a
// point, out of the middle of the screen and past its edge. The positions here are those the round
// trip gives back unchanged, the one nearest the middle of the work area chosen. Each axis on its
// own: x with the frame's left side, y with its top.
#pragma once

#include <functional>

namespace vorlane::studio {

struct PlacementAxis {
    int areaStart = 0; // the work area, in pixels
    int areaLength = 0;
    int framedLength = 0;       // the window with its frame, in pixels
    int frameBefore = 0;        // the frame's side before the window as the window manager draws it, in pixels
    int frameBeforeCounted = 0; // the same side as JUCE subtracts it, in pixels
};

// Converts a position along the axis between points and pixels, as JUCE does for the screen.
using AxisConversion = std::function<int(int)>;

// The window's position along the axis, in points, nearest wanted (a point or two either way) at
// which it stays put and its frame lies inside the work area, the frame as near the work area's
// middle as may be; wanted where no position near it does both.
int steadyPosition(int wanted, const PlacementAxis& axis, const AxisConversion& toPixels,
                   const AxisConversion& toPoints);

} // namespace vorlane::studio
