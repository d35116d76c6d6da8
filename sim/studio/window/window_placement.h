// Where the studio's window opens: in the middle of the main screen's work area, as large as the
// studio likes it or as the work area lets it be with the frame the window manager puts around it.
// As the window opens its place is not settled at once: the window manager tells the frame only
// once it has shown the window, JUCE may learn the display's scale only after making the window,
// and a busy window manager answers requests made before (JUCE's own, at its first size, and this
// placement's, before the frame was known) after later ones. So the placement watches the window
// as it opens, placing it again until the X server has had it where it belongs for a moment. After
// that a size or place it had before (or a size below the least) is put right, and anything else
// is the person's or the program's own moving and resizing, which stands: the placement lets go.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

#include <vector>

namespace vorlane::studio {

class WindowPlacement : private juce::ComponentListener, private juce::Timer {
public:
    // Sizes in points.
    WindowPlacement(juce::ResizableWindow& window, juce::Point<int> preferredSize, juce::Point<int> leastSize);
    ~WindowPlacement() override;

    // Places the window, before it is shown, and watches it until it is there.
    void place();
    // Whether the window has been where it was placed for a moment, its frame known.
    bool settled() const { return settled_; }

private:
    void timerCallback() override;
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    // Puts the window where it belongs as far as is known now.
    void placeNow();
    // Whether the X server has the window, framed, where it was last placed, as JUCE would read it.
    bool isThere() const;

    juce::ResizableWindow& window;
    const juce::Point<int> preferred;
    const juce::Point<int> least;
    juce::Rectangle<int> target;                      // where it was last placed
    std::vector<juce::Rectangle<int>> earlierTargets; // where it was placed before
    std::optional<juce::BorderSize<int>> drawn;       // the window manager's frame, in pixels, when it was last placed
    int movesLeft = 16;                               // a window manager that insists on another place wins in the end
    int checksLeft = 0;
    int sightings = 0; // checks in a row that found it there
    bool placing = false;
    bool settled_ = false;
    bool letGo = false;
};

} // namespace vorlane::studio
