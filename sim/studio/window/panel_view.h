// The effect-controls panel, live: the host's rows and the effect's own control as the host draws
// them, with the rows' values editable as in the host (drag a number sideways, double-click it to
// type, click the checkbox, Reset in the header) and the pointer over the control sent to the effect
// as custom-UI events.
#pragma once

#include "document.h"
#include "panel_layout.h"
#include "pointer_translation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace vorlane::studio {

class PanelView : public juce::Component, private juce::AsyncUpdater {
public:
    explicit PanelView(Document& document);

    // Called after every change the panel made to the instance; gestureEnded tells that a whole
    // gesture is over (an undo step may have been recorded).
    std::function<void(bool gestureEnded)> onChange;
    // Reports a failure to the user.
    std::function<void(const juce::String&)> onError;

    // Draws the panel again from the instance, at its current time.
    void refresh();
    // The document holds another instance (new, opened, undone): lay the rows out again.
    void documentReplaced();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

private:
    // What a press started.
    enum class Gesture { None, Control, Number, Checkbox, Reset };

    // The display's scale found while painting differs from the panel's: draw it again at that one.
    void handleAsyncUpdate() override;
    void sendToControl(const PanelEvent& event);
    void changed(bool gestureEnded);
    void startNumberDrag(int index, int x);
    void dragNumber(int x, bool fine);
    void typeNumber(int index, int top);
    void finishTyping(bool apply);
    bool overValue(const juce::Point<int>& p) const;
    bool overReset(const juce::Point<int>& p) const;
    void guarded(const std::function<void()>& action);

    Document& doc;
    std::vector<PanelRow> rows;
    std::optional<PointerTranslation> pointer;
    juce::Image picture;
    int pictureScale = 1;   // the picture's pixels to a point
    int pixelsPerPoint = 1; // of the display the panel shows on
    Gesture gesture = Gesture::None;
    int numberIndex = 0;
    int numberStartX = 0;
    double numberStart = 0.0;
    // A press being sent to the effect, which may run a dialog's wait (the colour picker), and a
    // release that came meanwhile: the gesture ends after the press, as a host orders its events.
    bool pressing = false;
    std::optional<juce::MouseEvent> releasedWhilePressing;
    std::unique_ptr<juce::TextEditor> editor;
    std::unique_ptr<juce::TextEditor> retired; // closed from its own callback: deleted later
    int editorIndex = 0;
};

} // namespace vorlane::studio
