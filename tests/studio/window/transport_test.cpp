// The transport as a person uses it: the shuttle's keys, the step keys, the work area that I and O
// set and that playback loops over, Loop Playback, the ruler, and the time field with what is typed
// into it.
#include "studio_window_fixture.h"

#include "studio_commands.h"
#include "timecode.h"
#include "timeline_strip.h"
#include "transport_bar.h"

#include <set>
#include <utility>

namespace vorlane::studio::test {
namespace {

const juce::KeyPress kShiftLeft(juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress kShiftRight(juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress kCtrlShiftX('x', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);

juce::KeyPress key(char c)
{
    return juce::KeyPress(c, {}, static_cast<juce::juce_wchar>(c));
}

// The first component of this kind in parent's tree, or nullptr.
template <typename Wanted>
Wanted* findIn(juce::Component& parent)
{
    for (juce::Component* child : parent.getChildren()) {
        if (auto* wanted = dynamic_cast<Wanted*>(child))
            return wanted;
        if (Wanted* inside = findIn<Wanted>(*child))
            return inside;
    }
    return nullptr;
}

bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

class Transport : public StudioWindowInProcess {
protected:
    StudioView& view() { return window->content(); }

    // Goes to a frame as a click on the timeline strip does.
    void goTo(int frame)
    {
        TimelineStrip* strip = findIn<TimelineStrip>(view());
        ASSERT_NE(strip, nullptr);
        strip->onSeek(frame);
        ASSERT_EQ(view().frame(), frame);
    }

    TransportBar& transport() { return *findIn<TransportBar>(view()); }

    juce::Label& timeField()
    {
        auto* field =
            dynamic_cast<juce::Label*>(findIn<TransportBar>(view())->findChildWithID(TransportBar::kTimeFieldId));
        EXPECT_NE(field, nullptr);
        return *field;
    }

    // Clicks the time field, types the text and presses the key (Return, Escape); the field closes.
    void type(const juce::String& text, int keyCode = juce::KeyPress::returnKey)
    {
        juce::Label& field = timeField();
        field.showEditor(); // what a click on it does
        juce::TextEditor* editor = field.getCurrentTextEditor();
        ASSERT_NE(editor, nullptr) << "the field did not open for typing";
        editor->setText(text);
        editor->keyPressed(juce::KeyPress(keyCode));
        ASSERT_TRUE(runUntil([&field] { return !field.isBeingEdited(); })) << "the field stayed open";
    }

    // The ruler and strip as drawn now.
    juce::Image timeline()
    {
        TimelineStrip* strip = findIn<TimelineStrip>(view());
        return strip->createComponentSnapshot(strip->getLocalBounds(), true, 1.0f);
    }
};

TEST_F(Transport, JAndLPlayFasterEachTimeUpTo8xAndKStops)
{
    const struct {
        char key;
        int speed; // after it; 0: stopped
    } steps[] = {{'l', 1},  {'l', 2}, {'l', 4},  {'l', 8}, {'l', 8}, {'j', -1},
                 {'j', -2}, {'k', 0}, {'j', -1}, {'l', 1}, {'k', 0}, {'k', 0}};
    goTo(75);
    for (const auto& step : steps) {
        ASSERT_TRUE(press(key(step.key))) << step.key;
        EXPECT_EQ(view().speed(), step.speed) << "after " << step.key;
        EXPECT_EQ(view().playing(), step.speed != 0) << "after " << step.key;
    }

    // The frames go the way the speed says.
    for (const auto& [shuttle, direction] : {std::pair{'l', 1}, std::pair{'j', -1}}) {
        goTo(75);
        ASSERT_TRUE(press(key(shuttle)));
        ASSERT_TRUE(runUntil([this] { return view().frame() != 75; })) << shuttle << " did not play";
        EXPECT_EQ(view().frame() > 75 ? 1 : -1, direction) << shuttle;
        ASSERT_TRUE(press(key('k')));
    }
}

TEST_F(Transport, StepKeysMoveByAFrameOrTenAndStopPlayback)
{
    const struct {
        juce::KeyPress key;
        int from;
        int to;
    } cases[] = {
        {kShiftLeft, 50, 40},
        {kShiftRight, 50, 60},
        {kShiftLeft, 5, 0},
        {kShiftRight, 145, 149},
        {juce::KeyPress(juce::KeyPress::pageUpKey), 50, 49},
        {juce::KeyPress(juce::KeyPress::pageDownKey), 50, 51},
        {key(','), 50, 49},
        {key('.'), 50, 51},
        {key(','), 0, 0},
        {key('.'), 149, 149},
    };
    for (const auto& c : cases) {
        goTo(c.from);
        ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::spaceKey)));
        ASSERT_TRUE(press(c.key)) << c.key.getTextDescription();
        EXPECT_FALSE(view().playing()) << c.key.getTextDescription();
        EXPECT_EQ(view().frame(), c.to) << c.key.getTextDescription() << " from " << c.from;
    }
}

TEST_F(Transport, IAndOSetTheWorkAreaAndCtrlShiftXClearsIt)
{
    EXPECT_FALSE(invoke(kClearWorkArea)) << "offered with no work area";
    const struct {
        int frame;
        char key;
        FrameSpan after;
    } steps[] = {
        {30, 'i', {30, 149}},
        {59, 'o', {30, 59}},
        {10, 'o', {0, 10}},   // before its start: the start goes back to the composition's
        {20, 'i', {20, 149}}, // after its end: the end goes on to the composition's
    };
    for (const auto& step : steps) {
        goTo(step.frame);
        ASSERT_TRUE(press(key(step.key)));
        ASSERT_TRUE(document->workArea().has_value());
        EXPECT_EQ(*document->workArea(), step.after) << step.key << " at " << step.frame;
    }
    ASSERT_TRUE(press(kCtrlShiftX));
    EXPECT_FALSE(document->workArea().has_value());
}

TEST_F(Transport, LoopPlaybackLoopsOverTheWorkAreaAndOffStopsAtItsEnd)
{
    // Named apart from the effect's own "Loop" parameter, on the button and in the menu.
    EXPECT_EQ(window->commands().getNameOfCommand(kLoopPlayback), "Loop Playback");
    EXPECT_NE(buttonIn(view(), "Loop Playback"), nullptr);

    goTo(10);
    ASSERT_TRUE(press(key('i')));
    goTo(14);
    ASSERT_TRUE(press(key('o')));
    goTo(12);
    ASSERT_TRUE(view().looping());
    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::spaceKey)));
    std::set<int> shown;
    int last = 12;
    bool wrapped = false;
    EXPECT_TRUE(runUntil([&] {
        const int frame = view().frame();
        shown.insert(frame);
        wrapped = wrapped || frame < last;
        last = frame;
        return wrapped && frame > 10;
    })) << "it did not loop";
    EXPECT_GE(*shown.begin(), 10);
    EXPECT_LE(*shown.rbegin(), 14);

    ASSERT_TRUE(press(juce::KeyPress('l', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_FALSE(view().looping());
    EXPECT_TRUE(view().playing()) << "turning looping off lets it play on";
    EXPECT_TRUE(runUntil([this] { return !view().playing(); })) << "it did not stop";
    EXPECT_EQ(view().frame(), 14);
}

TEST_F(Transport, TheRulerShowsTheWorkAreaAndFrameTicksWhereFramesAreWideEnough)
{
    TimelineStrip* strip = findIn<TimelineStrip>(view());
    ASSERT_NE(strip, nullptr);
    const int foot = TimelineStrip::kRulerHeight - 1;
    const int stripRow = TimelineStrip::kRulerHeight + 10;
    // Where a frame's share of the track (the strip less 8 pixels each side) begins and its middle.
    const auto xOf = [strip](double frame) { return 8 + static_cast<int>((strip->getWidth() - 16) * frame / 150); };
    // The pixels of the ruler's foot that are not its background.
    const auto marked = [&](const juce::Image& picture) {
        int count = 0;
        for (int x = 8; x < strip->getWidth() - 8; ++x)
            count += picture.getPixelAt(x, foot) != picture.getPixelAt(2, foot) ? 1 : 0;
        return count;
    };
    const auto brightness = [](juce::Colour c) { return c.getRed() + c.getGreen() + c.getBlue(); };

    // Wide enough for frame ticks, whatever size a busy window manager gave the window at first.
    window->setSize(1400, 800);
    ASSERT_TRUE(runUntil([strip] { return strip->getWidth() - 16 >= 4 * 150; })) << strip->getWidth();
    const juce::Image plain = timeline();
    EXPECT_GE(marked(plain), 140) << "a tick for every frame";

    goTo(30);
    ASSERT_TRUE(press(key('i')));
    goTo(59);
    ASSERT_TRUE(press(key('o')));
    goTo(0);
    const juce::Image withArea = timeline();
    EXPECT_NE(withArea.getPixelAt(xOf(45.5), foot), plain.getPixelAt(xOf(45.5), foot)) << "no bar in the area";
    EXPECT_EQ(withArea.getPixelAt(xOf(100.5), foot), plain.getPixelAt(xOf(100.5), foot)) << "a bar outside it";
    EXPECT_LT(brightness(withArea.getPixelAt(xOf(100.5), stripRow)), brightness(plain.getPixelAt(xOf(100.5), stripRow)))
        << "the frames outside it are not dimmed";
    EXPECT_EQ(withArea.getPixelAt(xOf(45.5), stripRow), plain.getPixelAt(xOf(45.5), stripRow));

    // Cleared, the bar goes; at the window's least width a frame has under 4 pixels: seconds only.
    ASSERT_TRUE(press(kCtrlShiftX));
    EXPECT_TRUE(samePixels(timeline(), plain)) << "the work area stayed on the ruler";
    window->setSize(900, 600);
    ASSERT_LT(strip->getWidth() - 16, 4 * 150);
    EXPECT_LT(marked(timeline()), 20);
}

TEST_F(Transport, TheTimeFieldShowsTimecodeOrTheFrameAndGoesToATypedTime)
{
    goTo(45);
    EXPECT_EQ(timeField().getText(), "00:00:01:15");
    ASSERT_TRUE(invoke(kTimeAsFrames));
    EXPECT_EQ(timeField().getText(), "45");
    ASSERT_TRUE(invoke(kTimeAsFrames));
    EXPECT_EQ(timeField().getText(), "00:00:01:15");

    const struct {
        const char* typed;
        int frame;
    } accepted[] = {{"00:00:02:00", 60}, {"90", 90}, {"0.5s", 15}, {"4:29", 149}};
    for (const auto& c : accepted) {
        ASSERT_NO_FATAL_FAILURE(type(c.typed));
        EXPECT_EQ(view().frame(), c.frame) << c.typed;
        EXPECT_EQ(document->instance().time(), c.frame / 30.0) << c.typed;
        EXPECT_EQ(dialog(), nullptr) << c.typed;
    }

    const struct {
        const char* typed;
        const char* why;
    } refused[] = {{"abc", "is not a time"}, {"00:00:05:00", "past the composition's end"}};
    for (const auto& c : refused) {
        goTo(30);
        ASSERT_NO_FATAL_FAILURE(type(c.typed));
        // Refused where it was typed: the field marked, a note saying why, nothing to dismiss.
        EXPECT_TRUE(view().timeNote().contains(c.why)) << c.typed << ": " << view().timeNote();
        EXPECT_TRUE(transport().timeMarked()) << c.typed;
        EXPECT_EQ(dialog(), nullptr) << c.typed;
        EXPECT_EQ(view().frame(), 30) << c.typed;
        EXPECT_EQ(timeField().getText(), "00:00:01:00") << c.typed;
        // Typing again takes the note and the mark away.
        timeField().showEditor();
        EXPECT_EQ(view().timeNote(), "") << c.typed;
        EXPECT_FALSE(transport().timeMarked()) << c.typed;
        timeField().hideEditor(true);
    }

    // A click on it stops playback; Escape leaves the time as it was.
    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::spaceKey)));
    ASSERT_TRUE(runUntil([this] { return view().frame() > 30; }));
    timeField().showEditor();
    EXPECT_FALSE(view().playing());
    const int stopped = view().frame();
    ASSERT_NO_FATAL_FAILURE(type("100", juce::KeyPress::escapeKey));
    EXPECT_EQ(view().frame(), stopped);
    EXPECT_EQ(timeField().getText(), juce::String(timecodeOf(stopped, 30.0)));
    // The keys are the commands' again.
    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::homeKey)));
    EXPECT_EQ(view().frame(), 0);
}

// The composition's rate and length are read at every use: a new composition (as its settings
// dialog gives one) changes the timecode, what may be typed and what plays at once.
TEST_F(Transport, TheTransportFollowsANewComposition)
{
    goTo(45);
    Composition shorter = document->composition();
    shorter.fps = 24.0;
    shorter.duration = 2.0; // 48 frames
    document->setComposition(shorter);
    view().compositionChanged();

    EXPECT_EQ(view().frame(), 36) << "the same time, 1.5 s, at 24 fps";
    EXPECT_EQ(timeField().getText(), "00:00:01:12");
    ASSERT_NO_FATAL_FAILURE(type("00:00:01:23"));
    EXPECT_EQ(view().frame(), 47);
    ASSERT_NO_FATAL_FAILURE(type("48"));
    EXPECT_TRUE(view().timeNote().contains("past the composition's end")) << "a frame past the new end was taken";
    EXPECT_EQ(view().frame(), 47);

    ASSERT_TRUE(press(juce::KeyPress(juce::KeyPress::spaceKey)));
    EXPECT_TRUE(runUntil([this] { return view().frame() == 0; })) << "it did not loop at the new end";
}

} // namespace
} // namespace vorlane::studio::test
