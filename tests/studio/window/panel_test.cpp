// The panel in the studio's window as a person uses it, through the window's own mouse and keys:
// number fields typed into (sums, refusals, clamps, Tab), turned with the mouse wheel, the pointer's
// shape over each control, the gradient's most stops, and Undo naming what it takes back.
#include "studio_window_fixture.h"

#include "gradient/gradient_stop.h"
#include "panel/panel_rows.h"
#include "panel_view.h"
#include "studio_commands.h"

#include <optional>
#include <string>

namespace vorlane::studio::test {
namespace {

using param::kAmplitude;
using param::kLoop;
using param::kSeed;

class PanelInWindow : public StudioWindowInProcess {
protected:
    PanelView& panel()
    {
        for (juce::Component* child : window->content().getChildren())
            if (auto* view = dynamic_cast<PanelView*>(child))
                return *view;
        throw std::runtime_error("the window has no panel");
    }

    // The middle of a control's frame in the panel, or of the control area for none.
    juce::Point<int> middleOf(const PF_Rect& frame) const
    {
        return {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    }
    juce::Point<int> fieldOf(int index) { return middleOf(document->panel().controlOf(index).value().frame); }
    // A point of the effect's control area, from its top left corner.
    juce::Point<int> inControl(int x, int y)
    {
        const PF_Rect control = document->panel().frame(sim::PanelArea::Control);
        return {control.left + x, control.top + y};
    }

    // The mouse at a point of the panel, with these buttons and keys held, as the window hears it.
    // The events' times are a clock of the test's own, a few milliseconds apart, as a quick hand
    // makes them whatever the machine's pace.
    void mouse(juce::Point<int> at, juce::ModifierKeys mods)
    {
        juce::ComponentPeer* peer = window->getPeer();
        const juce::Point<float> inPeer = peer->globalToLocal(panel().localPointToGlobal(at).toFloat());
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, inPeer, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               eventTime += 10);
    }
    void moveTo(juce::Point<int> at) { mouse(at, {}); }
    // The clicks of one gesture; a second apart from anything before, so that clicks of two gestures
    // never count as one double-click.
    void click(juce::Point<int> at, int clicks = 1)
    {
        eventTime += 1000;
        for (int i = 0; i < clicks; ++i) {
            mouse(at, juce::ModifierKeys::leftButtonModifier);
            mouse(at, {});
        }
    }
    // The wheel turned by notches (up: positive) over a point, with Shift held or not, a notch as
    // X11 reports it.
    void wheel(juce::Point<int> at, int notches, bool shift)
    {
        moveTo(at);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys(shift ? juce::ModifierKeys::shiftModifier : 0);
        juce::MouseWheelDetails turn{};
        turn.deltaY = (notches > 0 ? 1.0f : -1.0f) * 50.0f / 256.0f;
        juce::ComponentPeer* peer = window->getPeer();
        const juce::Point<float> inPeer = peer->globalToLocal(panel().localPointToGlobal(at).toFloat());
        for (int i = 0; i < std::abs(notches); ++i)
            peer->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, inPeer, eventTime += 10, turn);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    }

    // Double-clicks the field and types over its number; the field has the keyboard.
    void typeInto(int index, const std::string& text)
    {
        click(fieldOf(index), 2);
        if (panel().editor() == nullptr) {
            // A pointer event of the X server's own (the window being placed again as the window
            // manager frames it, on a busy machine) can fall between the two clicks: once more.
            runFor(100ms);
            click(fieldOf(index), 2);
        }
        ASSERT_NE(panel().editor(), nullptr) << "no field opened for typing";
        type(text);
    }
    void type(const std::string& text)
    {
        for (const juce::juce_wchar c : juce::String::fromUTF8(text.c_str()))
            ASSERT_TRUE(press(juce::KeyPress(static_cast<int>(c), 0, c))) << "the key " << c;
    }
    static juce::KeyPress key(int code, juce::ModifierKeys mods = {}) { return juce::KeyPress(code, mods, 0); }

    // The last mouse event's time: one clock for every test of the program, as the mouse's own
    // state in JUCE lives as long as the program.
    static inline juce::int64 eventTime = juce::Time::currentTimeMillis();
    // Return or Escape in the field being typed into, which the field answers from the message loop:
    // once it has closed, or said why it stays open.
    bool finishWith(int code)
    {
        const juce::String noteBefore = panel().note();
        return press(key(code)) &&
               runUntil([this, noteBefore] { return panel().editor() == nullptr || panel().note() != noteBefore; });
    }

    // The field open for typing: its parameter's name.
    juce::String typingIn() { return panel().editor() != nullptr ? panel().editor()->getName() : juce::String(); }
    double number(int index) { return sim::numberOf(document->instance().streams().at(index).def); }
    // The text of a command's item in its menu, as the menu shows it now.
    juce::String menuText(juce::CommandID command)
    {
        const juce::StringArray menus = window->getMenuBarNames();
        for (int m = 0; m < menus.size(); ++m) {
            const juce::PopupMenu menu = window->getMenuForIndex(m, menus[m]);
            for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
                if (item.getItem().commandManager != nullptr && item.getItem().itemID == command)
                    return item.getItem().text;
        }
        return {};
    }
};

TEST_F(PanelInWindow, ASumTypedIsTakenAndUndoNamesTheParameter)
{
    ASSERT_NO_FATAL_FAILURE(typeInto(kFrequency, "(1+2)*2"));
    ASSERT_TRUE(finishWith(juce::KeyPress::returnKey));
    EXPECT_EQ(frequency(), 6.0);
    EXPECT_EQ(panel().editor(), nullptr);
    EXPECT_EQ(panel().note(), "");
    EXPECT_EQ(menuText(kUndo), "Undo Change Frequency");
    ASSERT_TRUE(invoke(kUndo));
    EXPECT_EQ(frequency(), 0.5);
    EXPECT_EQ(menuText(kRedo), "Redo Change Frequency");
    EXPECT_EQ(menuText(kUndo), "Undo");
}

TEST_F(PanelInWindow, TextThatIsNoNumberIsRefusedInTheMarkedFieldAndEscapeKeepsTheNumber)
{
    for (const char* text : {"abc", "1/0", "2,5"}) {
        SCOPED_TRACE(text);
        ASSERT_NO_FATAL_FAILURE(typeInto(kFrequency, text));
        ASSERT_TRUE(finishWith(juce::KeyPress::returnKey));
        ASSERT_EQ(typingIn(), "Frequency") << "the field closed";
        EXPECT_EQ(panel().editor()->getText(), text) << "the text stays, for another try";
        EXPECT_EQ(panel().editor()->findColour(juce::TextEditor::focusedOutlineColourId), juce::Colour(0xffd84040));
        EXPECT_TRUE(panel().note().startsWith("Frequency: \"" + juce::String(text) + "\"")) << panel().note();
        EXPECT_EQ(frequency(), 0.5);
        runFor(100ms);
        EXPECT_EQ(dialog(), nullptr) << "an alert came: " << dialog()->getName();
        ASSERT_TRUE(finishWith(juce::KeyPress::escapeKey));
        EXPECT_EQ(panel().editor(), nullptr);
        EXPECT_EQ(frequency(), 0.5);
    }
    EXPECT_FALSE(document->canUndo()) << "a refusal recorded a step";
}

TEST_F(PanelInWindow, TextLeftWhenTheFieldLosesTheKeyboardIsRefusedAndTheFieldMarked)
{
    ASSERT_NO_FATAL_FAILURE(typeInto(kSeed, "x"));
    click(fieldOf(kAmplitude)); // elsewhere in the panel: the typing ends
    EXPECT_EQ(panel().editor(), nullptr);
    EXPECT_TRUE(panel().note().startsWith("Seed: \"x\" is not a number")) << panel().note();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(PanelInWindow, ANumberBeyondTheValidRangeSaysWhatItBecameBesideTheField)
{
    ASSERT_NO_FATAL_FAILURE(typeInto(kAmplitude, "250*2"));
    ASSERT_TRUE(finishWith(juce::KeyPress::returnKey));
    EXPECT_EQ(number(kAmplitude), 100.0);
    EXPECT_EQ(panel().note(), "Amplitude takes 0 to 100: 500 became 100");
    runFor(100ms);
    EXPECT_EQ(dialog(), nullptr);
    // The next action takes the note away.
    click(fieldOf(kLoop));
    EXPECT_EQ(panel().note(), "");
}

// Tab takes the number typed and goes on in the next number field, Shift+Tab in the one before, round
// from the last to the first; text that is no number keeps the typing where it is.
TEST_F(PanelInWindow, TabAndShiftTabTakeTheNumberAndMoveThroughTheFieldsInRowOrder)
{
    const juce::KeyPress tab = key(juce::KeyPress::tabKey);
    const juce::KeyPress backTab = key(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier);
    ASSERT_NO_FATAL_FAILURE(typeInto(kFrequency, "1.5"));
    const struct {
        juce::KeyPress key;
        const char* typed; // then, in the field the key went to
        const char* to;
    } steps[] = {
        {tab, "40", "Amplitude"}, {tab, "77", "Seed"},
        {tab, "", "Frequency"}, // round to the first
        {backTab, "", "Seed"},    {backTab, "oops", "Amplitude"},
        {tab, "", "Amplitude"}, // refused: the typing stays
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(press(s.key));
        EXPECT_EQ(typingIn(), s.to);
        if (*s.typed != '\0')
            ASSERT_NO_FATAL_FAILURE(type(s.typed));
    }
    ASSERT_TRUE(finishWith(juce::KeyPress::escapeKey));
    EXPECT_EQ(frequency(), 1.5);
    EXPECT_EQ(number(kAmplitude), 40.0);
    EXPECT_EQ(number(kSeed), 77.0);
}

// The wheel's turns until it rests are one undo step; a notch moves a field as far as a drag of one
// pixel (Shift: a tenth of that); over a checkbox the wheel changes nothing.
TEST_F(PanelInWindow, TheMouseWheelNudgesANumberFieldAndItsTurnsAreOneUndoStep)
{
    wheel(fieldOf(kFrequency), 3, false);
    EXPECT_NEAR(frequency(), 0.515, 1e-12);
    wheel(fieldOf(kFrequency), -2, true);
    EXPECT_NEAR(frequency(), 0.514, 1e-12);
    EXPECT_TRUE(document->inGesture()) << "the wheel has not rested yet";
    ASSERT_TRUE(runUntil([this] { return !document->inGesture(); }));
    EXPECT_EQ(menuText(kUndo), "Undo Change Frequency");
    ASSERT_TRUE(invoke(kUndo));
    EXPECT_EQ(frequency(), 0.5) << "the turns were more than one step";
    EXPECT_FALSE(document->canUndo());

    const double loop = number(kLoop);
    wheel(fieldOf(kLoop), 4, false);
    EXPECT_EQ(number(kLoop), loop);
    EXPECT_FALSE(document->inGesture());
}

// Undo while the wheel still turns takes back its turns so far.
TEST_F(PanelInWindow, UndoWhileTheWheelTurnsTakesItsTurnsBack)
{
    const double seed = number(kSeed);
    wheel(fieldOf(kSeed), 5, false);
    ASSERT_EQ(number(kSeed), seed + 5) << "the wheel did not reach the field";
    ASSERT_TRUE(invoke(kUndo)) << (document->inGesture() ? "with" : "without") << " the wheel's gesture under way";
    EXPECT_EQ(number(kSeed), seed);
    EXPECT_EQ(menuText(kRedo), "Redo Change Seed");
    runUntil([this] { return !document->inGesture(); });
    EXPECT_FALSE(document->canUndo());
}

TEST_F(PanelInWindow, ThePointerShowsWhatAClickDoesThere)
{
    const PF_Rect header{sim::kPanelValueColumn, 0, sim::kPanelValueColumn + 10, 10};
    const struct {
        const char* over;
        juce::Point<int> at;
        juce::MouseCursor::StandardCursorType cursor;
    } cases[] = {
        {"Reset", middleOf(header), juce::MouseCursor::PointingHandCursor},
        {"a number field", fieldOf(kFrequency), juce::MouseCursor::LeftRightResizeCursor},
        {"the Loop checkbox", fieldOf(kLoop), juce::MouseCursor::NormalCursor},
        {"a parameter's name", {40, fieldOf(kSeed).y}, juce::MouseCursor::NormalCursor},
        {"the first stop", inControl(12, 90), juce::MouseCursor::DraggingHandCursor},
        {"the last stop", inControl(390, 90), juce::MouseCursor::DraggingHandCursor},
        {"the empty row between them", inControl(200, 90), juce::MouseCursor::CrosshairCursor},
        {"the gradient bar", inControl(200, 30), juce::MouseCursor::CrosshairCursor},
    };
    for (const auto& c : cases) {
        moveTo(c.at);
        EXPECT_TRUE(panel().getMouseCursor() == c.cursor) << c.over;
    }
}

// A press on the empty handle row of a gradient of 32 stops adds none: the panel says why.
TEST_F(PanelInWindow, APressForA33rdStopIsRefusedSayingWhy)
{
    sim::Instance& instance = document->instance();
    instance.setParam(param::kColorGradient, sim::ParamValue::ofNumber(kMaxGradientStops));
    for (int t = 0; t < kMaxGradientStops; ++t)
        instance.setParam(param::stopPosition(t), sim::ParamValue::ofNumber(t / 62.0));
    window->content().documentChanged(false);
    click(inControl(300, 90));
    EXPECT_EQ(panel().note(), "32 stops is the most a gradient holds: remove one to add another.");
    EXPECT_EQ(instance.streams().at(param::kColorGradient).def.u.sd.value, kMaxGradientStops);
    EXPECT_EQ(dialog(), nullptr);
    // With a stop fewer, the press adds one and says nothing.
    instance.setParam(param::kColorGradient, sim::ParamValue::ofNumber(kMaxGradientStops - 1));
    click(inControl(300, 90));
    EXPECT_EQ(panel().note(), "");
    EXPECT_EQ(instance.streams().at(param::kColorGradient).def.u.sd.value, kMaxGradientStops);
    EXPECT_EQ(menuText(kUndo), "Undo Add Stop");
}

} // namespace
} // namespace vorlane::studio::test
