/*
 * Reads what the window manager publishes as EWMH cardinal properties, on the root window and on a
 * given window, and asks the X server where a window is now. Each public function opens its own
 * connection to the display that $DISPLAY names, and that connection closes when the function
 * returns, so the functions share no state and may be called in any order. The helper turns one
 * 32-bit property into longs and gives an empty vector for every failure.
 */
#include "window_manager.h"

// Kept apart from JUCE's headers: Xlib defines names (None, Status, Bool) as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <vector>

namespace vorlane::studio {

namespace {

using Connection = std::unique_ptr<Display, int (*)(Display*)>;

// The deleter runs only for a connection that opened; a failed XOpenDisplay leaves a null pointer,
// which each caller tests before use.
Connection openDisplay()
{
    return Connection(XOpenDisplay(nullptr), XCloseDisplay);
}

// A property of a window as longs (Xlib hands 32-bit items as longs); empty when it is not there.
std::vector<long> cardinals(Display* display, Window window, const char* name)
{
    // True means only if it exists: an atom that no client has interned gives None and is not
    // created, so a property that nobody published reads as empty.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // This reads up to 1024 longs from offset 0 and leaves the property in place; a property of
    // another type or format leaves values empty, while data is still freed below.
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, XA_CARDINAL, &type, &format, &items, &left, &data) ==
            Success &&
        format == 32 && data != nullptr) {
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + items);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

} // namespace

std::optional<ScreenArea> publishedWorkArea()
{
    const Connection display = openDisplay();
    if (!display)
        return std::nullopt;
    const Window root = DefaultRootWindow(display.get());
    // Four numbers per desktop: x, y, width and height.
    const std::vector<long> areas = cardinals(display.get(), root, "_NET_WORKAREA");
    const std::vector<long> current = cardinals(display.get(), root, "_NET_CURRENT_DESKTOP");
    // With no current desktop published, desktop 0 is used. For example, desktop 2 needs at least
    // 12 numbers, and its area starts at index 8.
    const size_t desktop = current.empty() ? 0 : static_cast<size_t>(current.front());
    if (areas.size() < 4 * (desktop + 1))
        return std::nullopt;
    const long* area = &areas[4 * desktop];
    // A zero or negative width or height counts as not published.
    if (area[2] <= 0 || area[3] <= 0)
        return std::nullopt;
    return ScreenArea{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                      static_cast<int>(area[3])};
}

std::optional<FrameExtents> publishedFrame(unsigned long window)
{
    const Connection display = openDisplay();
    if (!display)
        return std::nullopt;
    const std::vector<long> extents = cardinals(display.get(), static_cast<Window>(window), "_NET_FRAME_EXTENTS");
    if (extents.size() < 4)
        return std::nullopt;
    return FrameExtents{static_cast<int>(extents[0]), static_cast<int>(extents[1]), static_cast<int>(extents[2]),
                        static_cast<int>(extents[3])};
}

std::optional<ScreenArea> windowOnScreen(unsigned long window)
{
    const Connection display = openDisplay();
    if (!display)
        return std::nullopt;
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    // XGetGeometry's x and y are relative to the parent, which under a reparenting window manager
    // is the frame. Translating the window's origin into the root's coordinates overwrites them
    // with the place on the screen. If either call returns 0, the result is nothing.
    if (XGetGeometry(display.get(), static_cast<Window>(window), &root, &x, &y, &width, &height, &border, &depth) ==
            0 ||
        XTranslateCoordinates(display.get(), static_cast<Window>(window), root, 0, 0, &x, &y, &child) == 0)
        return std::nullopt;
    return ScreenArea{x, y, static_cast<int>(width), static_cast<int>(height)};
}

} // namespace vorlane::studio
