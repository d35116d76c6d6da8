// The effect-controls panel, live: the host's rows and the effect's own control as the host draws
// them. The mouse and keys over the rows go to the host's own controls (drag a number sideways,
// double-click it to type, click the checkbox, Reset in the header), which the panel runs; the
// pointer over the effect's control is sent to the effect as custom-UI events. Each gesture is one
// undo step of the document.
#pragma once

#include "document.h"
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
    // Tells the user that text typed into a number field was not taken, and why.
    std::function<void(const juce::String&)> onTypingRefused;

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
    // After a change made through the panel's own controls: drawn again, and the effect's refusal
    // reported.
    void changedByPanel(const sim::CommandOutcome& outcome, bool gestureEnded);
    void startNumberDrag(int index, int x);
    void dragNumber(int x, bool fine);
    void typeNumber(const sim::PanelControl& field);
    void finishTyping(bool apply);
    void guarded(const std::function<void()>& action);

    Document& doc;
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
