#include "panel_view.h"

#include "panel/panel_rows.h"
#include "parameter_reset.h"
#include "picture_image.h"

#include <algorithm>
#include <cmath>

namespace vorlane::studio {

using sim::ControlPanel;

namespace {

// A number dragged across 200 pixels sweeps its slider's range; with Shift, a tenth of that.
constexpr double kDragPixelsPerRange = 200.0;
constexpr double kFineDrag = 0.1;
constexpr int kResetWidth = 44;

bool isSlider(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_SLIDER || def.param_type == PF_Param_FLOAT_SLIDER;
}

double sliderValue(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_SLIDER ? def.u.sd.value : def.u.fs_d.value;
}

double sliderSpan(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_SLIDER ? static_cast<double>(def.u.sd.slider_max) - def.u.sd.slider_min
                                             : static_cast<double>(def.u.fs_d.slider_max) - def.u.fs_d.slider_min;
}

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
    rows = panelRows(doc.instance().streams());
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

bool PanelView::overValue(const juce::Point<int>& p) const
{
    return p.x >= sim::kPanelValueColumn && p.x < ControlPanel::kPanelWidth;
}

bool PanelView::overReset(const juce::Point<int>& p) const
{
    return p.y >= 0 && p.y < ControlPanel::kRowHeight && p.x >= sim::kPanelValueColumn &&
           p.x < sim::kPanelValueColumn + kResetWidth;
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
        if (overReset(p)) {
            gesture = Gesture::Reset;
            doc.beginGesture();
            resetParameters(doc.instance());
            changed(false);
            return;
        }
        const auto index = parameterAt(rows, p.y);
        if (!index || !overValue(p))
            return;
        const PF_ParamDef& def = doc.instance().streams().at(*index).def;
        if (def.param_type == PF_Param_CHECKBOX) {
            gesture = Gesture::Checkbox;
            doc.beginGesture();
            doc.instance().setParam(*index, sim::ParamValue::ofBoolean(def.u.bd.value == 0));
            changed(false);
        } else if (isSlider(def) && e.getNumberOfClicks() == 1) {
            startNumberDrag(*index, p.x);
        }
    });
}

void PanelView::startNumberDrag(int index, int x)
{
    gesture = Gesture::Number;
    numberIndex = index;
    numberStartX = x;
    numberStart = sliderValue(doc.instance().streams().at(index).def);
    doc.beginGesture();
}

void PanelView::dragNumber(int x, bool fine)
{
    const PF_ParamDef& def = doc.instance().streams().at(numberIndex).def;
    const double step = sliderSpan(def) / kDragPixelsPerRange * (fine ? kFineDrag : 1.0);
    double value = numberStart + (x - numberStartX) * step;
    if (def.param_type == PF_Param_SLIDER)
        value = std::round(value);
    doc.instance().setParam(numberIndex, sim::ParamValue::ofNumber(value));
    changed(false);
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
            setMouseCursor(overReset(p)                             ? juce::MouseCursor::PointingHandCursor
                           : overValue(p) && parameterAt(rows, p.y) ? juce::MouseCursor::LeftRightResizeCursor
                                                                    : juce::MouseCursor::NormalCursor);
    });
}

void PanelView::mouseDoubleClick(const juce::MouseEvent& e)
{
    const juce::Point<int> p = e.getPosition();
    if (pointer->areaAt(p.x, p.y) || !overValue(p))
        return;
    const auto index = parameterAt(rows, p.y);
    if (index && isSlider(doc.instance().streams().at(*index).def))
        for (const PanelRow& row : rows)
            if (row.index == *index)
                typeNumber(*index, row.top);
}

void PanelView::typeNumber(int index, int top)
{
    editorIndex = index;
    editor = std::make_unique<juce::TextEditor>();
    const PF_ParamDef& def = doc.instance().streams().at(index).def;
    const int precision = def.param_type == PF_Param_SLIDER ? 0 : def.u.fs_d.precision;
    editor->setText(juce::String(sliderValue(def), precision), false);
    editor->setInputRestrictions(24, "0123456789.-+eE");
    editor->setBounds(sim::kPanelValueColumn, top + 1, 100, ControlPanel::kRowHeight - 2);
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
    const juce::String text = retired->getText().trim();
    retired->setVisible(false);
    if (!apply || text.isEmpty())
        return;
    const double value = text.getDoubleValue();
    if (!std::isfinite(value))
        return;
    guarded([&] {
        doc.beginGesture();
        doc.instance().setParam(editorIndex, sim::ParamValue::ofNumber(value));
        doc.endGesture();
        changed(true);
    });
}

} // namespace vorlane::studio
