#include "panel_view.h"

#include "panel/panel_fields.h"
#include "panel/panel_rows.h"
#include "picture_image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vorlane::studio {

using sim::ControlPanel;

namespace {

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

// The pointer over the panel's own controls: a hand over Reset, sideways arrows over a number or a
// checkbox.
juce::MouseCursor cursorOver(const std::optional<sim::PanelControl>& control)
{
    if (!control)
        return juce::MouseCursor::NormalCursor;
    return control->kind == sim::PanelControl::Kind::Reset ? juce::MouseCursor::PointingHandCursor
                                                           : juce::MouseCursor::LeftRightResizeCursor;
}

} // namespace

PanelView::PanelView(Document& document) : doc(document)
{
    setWantsKeyboardFocus(false);
    documentReplaced();
}

void PanelView::documentReplaced()
{
    finishTyping(false);
    gesture = Gesture::None;
    sim::ControlPanel& panel = doc.panel();
    pointer.emplace(panel.frame(sim::PanelArea::Title), panel.frame(sim::PanelArea::Control));
    refresh();
}

void PanelView::refresh()
{
    sim::ControlPanel& panel = doc.panel();
    panel.setDisplayScale(pixelsPerPoint);
    picture = imageOfPicture(panel.drawPanel());
    pictureScale = panel.displayScale();
    setSize(picture.getWidth() / pictureScale, picture.getHeight() / pictureScale);
    repaint();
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
        onError("The effect's event failed with code " + juce::String(result.outcome.code));
}

void PanelView::changedByPanel(const sim::CommandOutcome& outcome, bool gestureEnded)
{
    changed(gestureEnded);
    if (outcome.code != PF_Err_NONE && onError)
        onError("The effect refused the change with code " + juce::String(outcome.code));
}

void PanelView::mouseDown(const juce::MouseEvent& e)
{
    finishTyping(true);
    if (doc.inGesture())
        guarded([this] { doc.endGesture(); }); // a release the window never saw
    const juce::Point<int> p = e.getPosition();
    guarded([&] {
        if (const auto event = pointer->translate(PointerPhase::Press, e)) {
            gesture = Gesture::Control;
            doc.beginGesture();
            pressing = true;
            sendToControl(*event); // the effect may ask for a colour: the picker waits for its answer here
            pressing = false;
            changed(false);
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
            changedByPanel(doc.panel().reset(), false);
            break;
        case sim::PanelControl::Kind::Checkbox:
            gesture = Gesture::Checkbox;
            doc.beginGesture();
            changedByPanel(doc.panel().toggle(control->index), false);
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
    changedByPanel(doc.panel().dragNumber(numberIndex, numberStart, x - numberStartX, fine), false);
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
            doc.endGesture();
            changed(true);
        }
    });
}

void PanelView::mouseMove(const juce::MouseEvent& e)
{
    const juce::Point<int> p = e.getPosition();
    guarded([&] {
        if (const auto event = pointer->translate(PointerPhase::Move, e))
            sendToControl(*event);
        else
            setMouseCursor(cursorOver(doc.panel().controlAt(p.x, p.y)));
    });
}

void PanelView::mouseDoubleClick(const juce::MouseEvent& e)
{
    const juce::Point<int> p = e.getPosition();
    const auto control = doc.panel().controlAt(p.x, p.y);
    if (control && control->kind == sim::PanelControl::Kind::Number)
        typeNumber(*control);
}

void PanelView::typeNumber(const sim::PanelControl& field)
{
    editorIndex = field.index;
    editor = std::make_unique<juce::TextEditor>();
    const PF_ParamDef& def = doc.instance().streams().at(field.index).def;
    const int precision = def.param_type == PF_Param_SLIDER ? 0 : def.u.fs_d.precision;
    editor->setText(juce::String(sim::numberOf(def), precision), false);
    editor->setInputRestrictions(24, "0123456789.-+eE");
    editor->setBounds(field.frame.left, field.frame.top + 1, 100, ControlPanel::kRowHeight - 2);
    editor->onReturnKey = [this] { finishTyping(true); };
    editor->onEscapeKey = [this] { finishTyping(false); };
    editor->onFocusLost = [this] { finishTyping(true); };
    addAndMakeVisible(*editor);
    editor->selectAll();
    editor->grabKeyboardFocus();
}

void PanelView::finishTyping(bool apply)
{
    if (!editor)
        return;
    retired = std::move(editor); // this may run inside the editor's own callback
    const std::string text = retired->getText().toStdString();
    retired->setVisible(false);
    if (!apply)
        return;
    guarded([&] {
        doc.beginGesture();
        sim::CommandOutcome outcome;
        try {
            outcome = doc.panel().typeNumber(editorIndex, text);
        } catch (const sim::PanelInputError& error) {
            doc.endGesture(); // nothing changed: nothing is recorded
            if (onTypingRefused)
                onTypingRefused(std::string("The number field kept its value: ") + error.what());
            return;
        }
        doc.endGesture();
        changedByPanel(outcome, true);
    });
}

} // namespace vorlane::studio
