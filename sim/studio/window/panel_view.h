// The effect-controls panel, live: the host's rows and the effect's own control as the host draws
// them. The mouse and keys over the rows go to the host's own controls (drag a number sideways,
// turn the mouse wheel over it, double-click it to type, click the checkbox, Reset in the header),
// which the panel runs; the pointer over the effect's control is sent to the effect as custom-UI
// events. Each gesture is one undo step of the document. What the panel did not take as asked (text
// that is no number, a number the valid range held, a stop beyond the gradient's most) it says in a
// short note beside the control, which goes at the next action or after a few seconds.
#pragma once

#include "document.h"
#include "note_label.h"
#include "pointer_translation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace vorlane::studio {

class PanelView : public juce::Component,
                  private juce::AsyncUpdater,
                  private juce::MultiTimer,
                  private juce::KeyListener {
public:
    explicit PanelView(Document& document);
    ~PanelView() override;

    // Called after every change the panel made to the instance; gestureEnded tells that a whole
    // gesture is over (an undo step may have been recorded).
    std::function<void(bool gestureEnded)> onChange;
    // Reports a failure to the user.
    std::function<void(const juce::String&)> onError;

    // Draws the panel again from the instance, at its current time.
    void refresh();
    // Draws again only what changed since (as the time moves: the rows whose values moved), and
    // repaints only that.
    void refreshChanges();
    // The document holds another instance (new, opened, undone): lay the rows out again.
    void documentReplaced();

    // The note shown beside a control, empty when none is.
    juce::String note() const;
    // The number field being typed into, if any.
    juce::TextEditor* editor() const { return editor_.get(); }

    // How long a note stays when nothing else takes it away; how long the mouse wheel may rest
    // before its turns so far are one undo step.
    static constexpr int kNoteMilliseconds = 6000;
    static constexpr int kWheelRestMilliseconds = 600;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    // What a press started.
    enum class Gesture { None, Control, Number, Checkbox, Reset };

    // The display's scale found while painting differs from the panel's: draw it again at that one.
    void handleAsyncUpdate() override;
    // The wheel has rested (its turns are one gesture), or a note's time on screen is over.
    enum TimerId { kWheelRest, kNoteTimeout };
    void timerCallback(int timerID) override;
    // Tab and Shift+Tab in the number field being typed into.
    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;

    // The panel's picture as it was last drawn, taken whole into the window's image.
    void showWholePicture();
    void sendToControl(const PanelEvent& event);
    void changed(bool gestureEnded);
    // After a change made through the panel's own controls: drawn again, and the effect's refusal
    // reported, naming what changed.
    void changedByPanel(const sim::CommandOutcome& outcome, bool gestureEnded, const juce::String& what);
    void startNumberDrag(int index, int x);
    void dragNumber(int x, bool fine);
    void endWheelTurns();
    // Opens the field of the parameter for typing, with its number selected.
    void typeNumber(int index);
    // Closes the field being typed into: its text taken (true when it was) or, with apply false,
    // dropped. Text that is no number is refused and leaves the parameter as it was; with keepOpen
    // the field stays open with that text, marked, for another try.
    bool finishTyping(bool apply, bool keepOpen = false);
    // The note beside the area (in panel coordinates); refused marks the field there too.
    void showNote(const juce::String& text, const PF_Rect& near, bool refused);
    void clearNote();
    void guarded(const std::function<void()>& action);
    // The parameter's name as the panel shows it.
    juce::String nameOf(int index) const;

    Document& doc;
    std::optional<PointerTranslation> pointer;
    juce::Image picture;
    int pictureScale = 1;   // the picture's pixels to a point
    int pixelsPerPoint = 1; // of the display the panel shows on
    Gesture gesture = Gesture::None;
    int numberIndex = 0;
    int numberStartX = 0;
    double numberStart = 0.0;
    // The number field the mouse wheel is turning in one gesture, and its turn not yet a notch.
    std::optional<int> wheelIndex;
    float wheelTravel = 0.0f;
    // A press being sent to the effect, which may run a dialog's wait (the colour picker), and a
    // release that came meanwhile: the gesture ends after the press, as a host orders its events.
    bool pressing = false;
    std::optional<juce::MouseEvent> releasedWhilePressing;
    std::unique_ptr<juce::TextEditor> editor_;
    std::unique_ptr<juce::TextEditor> retired; // closed from its own callback: deleted later
    int editorIndex = 0;
    NoteLabel note_;
    std::optional<juce::Rectangle<int>> marked; // a field whose text was refused
};

} // namespace vorlane::studio
