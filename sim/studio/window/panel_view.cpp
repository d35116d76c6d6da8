#include "panel_view.h"

#include "gradient/gradient_stop.h"
#include "gradient_spots.h"
#include "panel/number_text.h"
#include "panel/panel_fields.h"
#include "panel/panel_rows.h"
#include "picture_image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vorlane::studio {

using sim::ControlPanel;

namespace {

// JUCE reports a notch of a mouse wheel as this much turn (a smooth wheel in smaller parts).
constexpr float kWheelNotch = 50.0f / 256.0f;
// The field a number is typed into, from the value column on.
constexpr int kTypingWidth = 160;
constexpr int kNoteMargin = 4;

// The panel is drawn with whole pixels to a point; a display between two scales gets the larger
// one, reduced as it is shown.
int wholePixelsPerPoint(float physicalPixelsPerPoint)
{
    return std::clamp(static_cast<int>(std::ceil(physicalPixelsPerPoint - 0.01f)), 1, 4);
}

juce::MouseCursor cursorFor(A_long hostCursor)
{
    return hostCursor == PF_Cursor_CROSSHAIRS ? juce::MouseCursor::CrosshairCursor : juce::MouseCursor::NormalCursor;
}

// The pointer over the panel's own controls as a click there works: a hand over Reset, sideways
// arrows over a number (a drag changes it), the plain pointer over a checkbox.
juce::MouseCursor cursorOver(const std::optional<sim::PanelControl>& control)
{
    if (!control)
        return juce::MouseCursor::NormalCursor;
    switch (control->kind) {
    case sim::PanelControl::Kind::Reset:
        return juce::MouseCursor::PointingHandCursor;
    case sim::PanelControl::Kind::Number:
        return juce::MouseCursor::LeftRightResizeCursor;
    case sim::PanelControl::Kind::Checkbox:
        break;
    }
    return juce::MouseCursor::NormalCursor;
}

// A number as a person writes it: its shortest digits, without an exponent.
juce::String numberText(double number)
{
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed);
    return juce::String(digits, static_cast<size_t>(written.ptr - digits));
}

// What the panel says of a typed number the valid range held at another.
juce::String clampNote(const juce::String& name, const PF_ParamDef& def, const sim::TypedNumber& number)
{
    const bool whole = def.param_type == PF_Param_SLIDER;
    const double low = whole ? def.u.sd.valid_min : def.u.fs_d.valid_min;
    const double high = whole ? def.u.sd.valid_max : def.u.fs_d.valid_max;
    return name + " takes " + numberText(low) + " to " + numberText(high) + ": " + numberText(number.typed) +
           " became " + numberText(number.taken);
}

juce::Rectangle<int> rectangleOf(const PF_Rect& r)
{
    return juce::Rectangle<int>::leftTopRightBottom(r.left, r.top, r.right + 1, r.bottom + 1);
}

} // namespace

PanelView::PanelView(Document& document) : doc(document)
{
    setWantsKeyboardFocus(false);
    addChildComponent(note_);
    documentReplaced();
}

PanelView::~PanelView()
{
    stopTimer(kWheelRest);
    stopTimer(kNoteTimeout);
}

void PanelView::documentReplaced()
{
    finishTyping(false);
    endWheelTurns();
    clearNote();
    gesture = Gesture::None;
    sim::ControlPanel& panel = doc.panel();
    pointer.emplace(panel.frame(sim::PanelArea::Title), panel.frame(sim::PanelArea::Control));
    refresh();
}

void PanelView::refresh()
{
    sim::ControlPanel& panel = doc.panel();
    panel.setDisplayScale(pixelsPerPoint);
    panel.drawPanel();
    showWholePicture();
}

void PanelView::showWholePicture()
{
    const sim::ControlPanel& panel = doc.panel();
    picture = imageOfPicture(panel.picture());
    pictureScale = panel.displayScale();
    setSize(picture.getWidth() / pictureScale, picture.getHeight() / pictureScale);
    repaint();
}

void PanelView::refreshChanges()
{
    sim::ControlPanel& panel = doc.panel();
    panel.setDisplayScale(pixelsPerPoint);
    const std::vector<sim::CanvasRect> changed = panel.drawChanges();
    const sim::RgbPicture& canvas = panel.picture();
    if (canvas.width != picture.getWidth() || canvas.height != picture.getHeight() ||
        panel.displayScale() != pictureScale)
        return showWholePicture();
    for (const sim::CanvasRect& r : changed) {
        const juce::Rectangle<int> area(r.left, r.top, r.right - r.left, r.bottom - r.top);
        copyPictureArea(picture, canvas, area * pictureScale);
        repaint(area);
    }
}

void PanelView::handleAsyncUpdate()
{
    refresh();
}

void PanelView::paint(juce::Graphics& g)
{
    const int wanted = wholePixelsPerPoint(g.getInternalContext().getPhysicalPixelScaleFactor());
    if (wanted != pixelsPerPoint) {
        pixelsPerPoint = wanted;
        triggerAsyncUpdate();
    }
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.drawImageTransformed(picture, juce::AffineTransform::scale(1.0f / static_cast<float>(pictureScale)));
}

void PanelView::paintOverChildren(juce::Graphics& g)
{
    if (!marked)
        return;
    g.setColour(kRefusedColour);
    g.drawRect(*marked, 2);
}

juce::String PanelView::note() const
{
    return note_.isVisible() ? note_.getText() : juce::String();
}

juce::String PanelView::nameOf(int index) const
{
    return juce::String::fromUTF8(doc.instance().streams().at(index).def.name);
}

void PanelView::showNote(const juce::String& text, const PF_Rect& near, bool refused)
{
    // Under the area where it fits, else over it.
    note_.show(text, refused, getWidth() - 2 * kNoteMargin);
    const juce::Rectangle<int> area = rectangleOf(near);
    const int top =
        area.getBottom() + note_.getHeight() <= getHeight() ? area.getBottom() : area.getY() - note_.getHeight();
    note_.setTopLeftPosition(kNoteMargin, std::max(0, top));
    marked = refused && !editor_ ? std::optional<juce::Rectangle<int>>(area) : std::nullopt;
    repaint();
    startTimer(kNoteTimeout, kNoteMilliseconds);
}

void PanelView::clearNote()
{
    stopTimer(kNoteTimeout);
    note_.setVisible(false);
    marked.reset();
    repaint();
}

void PanelView::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        if (onError)
            onError(error.what());
    }
}

void PanelView::changed(bool gestureEnded)
{
    refresh();
    if (onChange)
        onChange(gestureEnded);
}

void PanelView::sendToControl(const PanelEvent& event)
{
    ControlPanel& panel = doc.panel();
    sim::PanelEventResult result;
    switch (event.kind) {
    case PanelEvent::Kind::Click:
        result = panel.click(event.area, event.x, event.y, event.clicks, false);
        break;
    case PanelEvent::Kind::Drag:
        result = panel.drag(event.x, event.y, event.last);
        break;
    case PanelEvent::Kind::Cursor:
        result = panel.cursor(event.area, event.x, event.y);
        setMouseCursor(cursorFor(result.setCursor));
        return;
    }
    if (result.outcome.code != PF_Err_NONE && onError)
        onError("The effect could not follow the mouse in \"" + nameOf(doc.instance().streams().customControlIndex()) +
                "\" (error code " + juce::String(result.outcome.code) +
                "). If the gradient is not as you left it, Undo takes the " + "gesture back.");
}

void PanelView::changedByPanel(const sim::CommandOutcome& outcome, bool gestureEnded, const juce::String& what)
{
    changed(gestureEnded);
    if (outcome.code != PF_Err_NONE && onError)
        onError("The effect refused the change of " + what + " (error code " + juce::String(outcome.code) +
                "). Undo takes the change back.");
}

void PanelView::mouseDown(const juce::MouseEvent& e)
{
    clearNote();
    endWheelTurns();
    finishTyping(true);
    if (doc.inGesture())
        guarded([this] { doc.endGesture(); }); // a release the window never saw
    const juce::Point<int> p = e.getPosition();
    guarded([&] {
        if (const auto event = pointer->translate(PointerPhase::Press, e)) {
            // A press on the empty handle row adds a stop, but not to a gradient that holds its most.
            const sim::ParamStreams& streams = doc.instance().streams();
            const bool beyondTheMost = event->area == sim::PanelArea::Control && event->clicks == 1 &&
                                       gradientIsFull(streams) &&
                                       gradientSpotAt(streams, event->x, event->y) == GradientSpot::EmptyRow;
            gesture = Gesture::Control;
            doc.beginGesture();
            pressing = true;
            sendToControl(*event); // the effect may ask for a colour: the picker waits for its answer here
            pressing = false;
            changed(false);
            if (beyondTheMost && gradientIsFull(doc.instance().streams()))
                showNote(juce::String(kMaxGradientStops) +
                             " stops is the most a gradient holds: remove one to add another.",
                         doc.panel().frame(sim::PanelArea::Control), false);
            if (releasedWhilePressing) { // while the picker was open
                const juce::MouseEvent release = *releasedWhilePressing;
                releasedWhilePressing.reset();
                mouseUp(release);
            }
            return;
        }
        const auto control = doc.panel().controlAt(p.x, p.y);
        if (!control)
            return;
        switch (control->kind) {
        case sim::PanelControl::Kind::Reset:
            gesture = Gesture::Reset;
            doc.beginGesture();
            changedByPanel(doc.panel().reset(), false, "Reset");
            break;
        case sim::PanelControl::Kind::Checkbox:
            gesture = Gesture::Checkbox;
            doc.beginGesture();
            changedByPanel(doc.panel().toggle(control->index), false, nameOf(control->index));
            break;
        case sim::PanelControl::Kind::Number:
            if (e.getNumberOfClicks() == 1)
                startNumberDrag(control->index, p.x);
            break;
        }
    });
}

void PanelView::startNumberDrag(int index, int x)
{
    gesture = Gesture::Number;
    numberIndex = index;
    numberStartX = x;
    numberStart = doc.panel().number(index);
    doc.beginGesture();
}

void PanelView::dragNumber(int x, bool fine)
{
    changedByPanel(doc.panel().dragNumber(numberIndex, numberStart, x - numberStartX, fine), false,
                   nameOf(numberIndex));
}

void PanelView::mouseDrag(const juce::MouseEvent& e)
{
    if (pressing)
        return; // the press has not reached the effect yet
    const juce::Point<int> p = e.getPosition();
    guarded([&] {
        if (gesture == Gesture::Control) {
            if (const auto event = pointer->translate(PointerPhase::Drag, e)) {
                sendToControl(*event);
                changed(false);
            }
        } else if (gesture == Gesture::Number && e.mouseWasDraggedSinceMouseDown()) {
            dragNumber(p.x, e.mods.isShiftDown());
        }
    });
}

void PanelView::mouseUp(const juce::MouseEvent& e)
{
    if (pressing) { // the release comes once the press's event has returned
        releasedWhilePressing.emplace(e);
        return;
    }
    const Gesture ended = gesture;
    gesture = Gesture::None;
    guarded([&] {
        if (ended == Gesture::Control)
            if (const auto event = pointer->translate(PointerPhase::Release, e))
                sendToControl(*event);
        if (ended != Gesture::None && doc.inGesture()) {
            // Reset changes many parameters: named for itself, not for the first of them.
            doc.endGesture(ended == Gesture::Reset ? "Reset" : "");
            changed(true);
        }
    });
}

void PanelView::mouseMove(const juce::MouseEvent& e)
{
    const juce::Point<int> p = e.getPosition();
    guarded([&] {
        if (const auto event = pointer->translate(PointerPhase::Move, e)) {
            sendToControl(*event);
            // The effect answers one cursor for its whole control; over a stop, which a press grabs,
            // the hand says so.
            if (event->area == sim::PanelArea::Control &&
                gradientSpotAt(doc.instance().streams(), event->x, event->y) == GradientSpot::Stop)
                setMouseCursor(juce::MouseCursor::DraggingHandCursor);
        } else {
            setMouseCursor(cursorOver(doc.panel().controlAt(p.x, p.y)));
        }
    });
}

void PanelView::mouseDoubleClick(const juce::MouseEvent& e)
{
    const juce::Point<int> p = e.getPosition();
    const auto control = doc.panel().controlAt(p.x, p.y);
    if (control && control->kind == sim::PanelControl::Kind::Number)
        typeNumber(control->index);
}

void PanelView::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const juce::Point<int> p = e.getPosition();
    const auto control = doc.panel().controlAt(p.x, p.y);
    if (gesture != Gesture::None || pressing || !control || control->kind != sim::PanelControl::Kind::Number) {
        juce::Component::mouseWheelMove(e, wheel); // to the views around the panel
        return;
    }
    if (wheelIndex != control->index)
        endWheelTurns();
    wheelTravel += wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    const int notches = static_cast<int>(wheelTravel / kWheelNotch);
    if (notches == 0)
        return;
    wheelTravel -= static_cast<float>(notches) * kWheelNotch;
    // The turns of the wheel until it rests are one gesture: one undo step, as one drag is.
    guarded([&] {
        if (!wheelIndex) {
            clearNote();
            finishTyping(true);
            doc.beginGesture();
            wheelIndex = control->index;
        }
        changedByPanel(doc.panel().wheelNumber(control->index, notches, e.mods.isShiftDown()), false,
                       nameOf(control->index));
    });
    startTimer(kWheelRest, kWheelRestMilliseconds);
}

void PanelView::timerCallback(int timerID)
{
    if (timerID == kNoteTimeout)
        clearNote();
    else
        endWheelTurns();
}

void PanelView::endWheelTurns()
{
    stopTimer(kWheelRest);
    wheelTravel = 0.0f;
    if (!wheelIndex)
        return;
    wheelIndex.reset();
    guarded([this] {
        if (doc.inGesture()) { // else undo took the turns back meanwhile
            doc.endGesture();
            changed(true);
        }
    });
}

void PanelView::typeNumber(int index)
{
    const auto field = doc.panel().controlOf(index);
    if (!field)
        return;
    editorIndex = index;
    editor_ = std::make_unique<juce::TextEditor>(nameOf(index));
    const PF_ParamDef& def = doc.instance().streams().at(index).def;
    const int precision = def.param_type == PF_Param_SLIDER ? 0 : def.u.fs_d.precision;
    editor_->setText(juce::String(sim::numberOf(def), precision), false);
    // Any text is taken, so that the panel's rules say what is no number; no more than they read.
    editor_->setInputRestrictions(static_cast<int>(sim::kMaxNumberTextLength));
    editor_->setBounds(field->frame.left, field->frame.top + 1, kTypingWidth, ControlPanel::kRowHeight - 2);
    editor_->onReturnKey = [this] { finishTyping(true, true); };
    editor_->onEscapeKey = [this] { finishTyping(false); };
    editor_->onFocusLost = [this] {
        // The keyboard went to another part of the window: the typing ends. A window gone to the
        // background gives the keyboard back to the field when it comes to the front again, and
        // the typing waits; the keyboard that JUCE hands to the window itself as it takes the
        // display's focus again is given back to the field.
        const juce::ComponentPeer* peer = getPeer();
        if (editor_ == nullptr || editor_->hasKeyboardFocus(false) || peer == nullptr || !peer->isFocused())
            return;
        if (juce::Component::getCurrentlyFocusedComponent() == getTopLevelComponent())
            editor_->grabKeyboardFocus();
        else
            finishTyping(true);
    };
    editor_->addKeyListener(this);
    addAndMakeVisible(*editor_);
    editor_->selectAll();
    editor_->grabKeyboardFocus();
}

bool PanelView::keyPressed(const juce::KeyPress& key, juce::Component* origin)
{
    const juce::ModifierKeys mods = key.getModifiers();
    if (origin != editor_.get() || key.getKeyCode() != juce::KeyPress::tabKey || mods.isCommandDown() ||
        mods.isAltDown())
        return false;
    // Tab takes the number typed, then the typing goes on in the next field; text that is no
    // number keeps the typing where it is.
    const int from = editorIndex;
    if (finishTyping(true, true))
        if (const auto next = doc.panel().nextNumberField(from, !mods.isShiftDown()))
            typeNumber(*next);
    return true;
}

bool PanelView::finishTyping(bool apply, bool keepOpen)
{
    if (!editor_)
        return false;
    const std::string text = editor_->getText().toStdString();
    const int index = editorIndex;
    const PF_Rect field = doc.panel().controlOf(index).value_or(sim::PanelControl{}).frame;
    std::optional<ControlPanel::Typed> typed;
    juce::String refusal;
    if (apply)
        guarded([&] {
            doc.beginGesture();
            try {
                typed = doc.panel().typeNumber(index, text);
            } catch (const sim::PanelInputError& error) {
                refusal = juce::String::fromUTF8(error.what());
            }
            doc.endGesture(); // nothing changed when the text was refused: nothing is recorded
        });
    if (refusal.isNotEmpty() && keepOpen) {
        editor_->setColour(juce::TextEditor::outlineColourId, kRefusedColour);
        editor_->setColour(juce::TextEditor::focusedOutlineColourId, kRefusedColour);
        editor_->repaint();
        showNote(refusal, field, true);
        return false;
    }
    retired = std::move(editor_); // this may run inside the editor's own callback
    retired->removeKeyListener(this);
    retired->setVisible(false);
    if (refusal.isNotEmpty())
        showNote(refusal, field, true);
    if (!typed)
        return refusal.isEmpty();
    changedByPanel(typed->outcome, true, nameOf(index));
    if (typed->number.clamped)
        showNote(clampNote(nameOf(index), doc.instance().streams().at(index).def, typed->number), field, false);
    return true;
}

} // namespace vorlane::studio
