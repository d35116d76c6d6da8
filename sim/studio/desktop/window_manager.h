// What the window manager publishes on X11 that JUCE does not tell exactly on Linux: the part of
// the screen it leaves to windows, less its panels and docks, the frame it puts around a window, and
// where it has put the window, in the screen's own pixels. The studio's first window is placed
// inside the one with the other, and watched until it is there.
#pragma once

#include <optional>

namespace vorlane::studio {

// In the screen's pixels.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The work area of the current desktop on the display of $DISPLAY; nothing when there is no X
// display or its window manager publishes none (yet).
std::optional<ScreenArea> publishedWorkArea();

// The frame the window manager put around a window (its title bar and borders), in the screen's
// pixels, as it publishes it once it has shown the window (_NET_FRAME_EXTENTS); nothing before.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
std::optional<FrameExtents> publishedFrame(unsigned long window);

// Where a window is on the screen, inside its frame, as the X server has it now (which a program's
// own record of it may lag behind); nothing when there is no X display or no such window.
std::optional<ScreenArea> windowOnScreen(unsigned long window);

} // namespace vorlane::studio
