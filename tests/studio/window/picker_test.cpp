// The colour picker the host shows for the effect: every way of closing it ends its wait with the
// right answer, and what it offers is what a person can see change.
#include "studio_window_fixture.h"

#include "colour_picker_dialog.h"
#include "studio_commands.h"

#include <optional>

namespace vorlane::studio::test {
namespace {

const PF_PixelFloat kStart{0.25f, 1.0f, 0.0f, 0.0f}; // red, a quarter opaque

// Acts on the picker as soon as it is the dialog on top, from inside the picker's own wait.
class WhenThePickerShows : private juce::Timer {
public:
    // The timer starts at once but first fires from the message loop that the picker's own modal
    // wait runs, so the action happens while askForColour is still blocked and before it returns.
    explicit WhenThePickerShows(std::function<void(juce::DialogWindow&)> act) : action(std::move(act))
    {
        startTimer(10);
    }
    bool acted() const { return done; }

private:
    void timerCallback() override
    {
        // Index 0 is the topmost modal component; nothing, a hidden window or a dialog of another
        // name means the picker is not up yet, so the timer simply tries again 10 ms later.
        auto* picker =
            dynamic_cast<juce::DialogWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
        if (picker == nullptr || !picker->isShowing() || picker->getName() != "Pick Color")
            return;
        // The timer stops before the action because actions such as clickInDialog or press may run
        // the message loop again, and a tick inside that nested loop would act on the picker a
        // second time.
        stopTimer();
        // The flag is set before the action, so acted() still reports the picker as found even
        // when a failed ASSERT inside the action returns early.
        done = true;
        action(*picker);
    }

    std::function<void(juce::DialogWindow&)> action;
    bool done = false;
};

// findChildWithID looks only at direct children, so the box is looked for on the window first and
// then one level down, in its content component.
juce::TextEditor& hexBox(juce::DialogWindow& picker)
{
    auto* box = dynamic_cast<juce::TextEditor*>(picker.findChildWithID("hex"));
    if (box == nullptr) // the content is the window's child, the box the content's
        box = dynamic_cast<juce::TextEditor*>(picker.getContentComponent()->findChildWithID("hex"));
    EXPECT_NE(box, nullptr);
    return *box;
}

// name also becomes the suffix of each instantiated test's name; answersAColour says whether the
// wait should end with a value or with nullopt.
struct ClosingWay {
    const char* name;
    std::function<void(juce::DialogWindow&)> close;
    bool answersAColour;
};

class PickerClosing : public StudioWindowInProcess, public ::testing::WithParamInterface<ClosingWay> {};

TEST_P(PickerClosing, EndsTheWaitWithTheRightAnswer)
{
    WhenThePickerShows closing(GetParam().close);
    // askForColour blocks until the picker closes; the WhenThePickerShows object above is what
    // closes it, from inside this call.
    const std::optional<PF_PixelFloat> answer = askForColour("Pick Color", kStart, window.get());
    ASSERT_TRUE(closing.acted()) << "the picker never showed";
    EXPECT_EQ(dialog(), nullptr) << "a dialog stayed open";
    ASSERT_EQ(answer.has_value(), GetParam().answersAColour);
    if (answer) {
        // Alpha is compared exactly because it is passed through rather than computed, while the
        // three channels are read back from the picker and only need to be nearly equal.
        EXPECT_EQ(answer->alpha, kStart.alpha) << "the start colour's alpha passes through";
        EXPECT_FLOAT_EQ(answer->red, 0.0f);
        EXPECT_FLOAT_EQ(answer->green, 1.0f);
        EXPECT_FLOAT_EQ(answer->blue, 0.0f);
    }
}

// Every way chooses green first, so that an answer shows the picker's colour, not the start.
void typeGreen(juce::DialogWindow& picker)
{
    // setText raises no focus event, so the box's focus-lost callback is called directly to make
    // the picker take the typed text as if the person had moved on.
    hexBox(picker).setText("#00FF00");
    hexBox(picker).onFocusLost();
}

// There are nine ways in all: the first four end with green, and the last five end with no answer
// even though green was typed first.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, PickerClosing,
    ::testing::Values(
        ClosingWay{"OkButton",
                   [](juce::DialogWindow& picker) {
                       typeGreen(picker);
                       StudioWindowInProcess::clickInDialog("OK");
                   },
                   true},
        ClosingWay{"ChannelsThenOk",
                   [](juce::DialogWindow& picker) {
                       for (const auto& [id, value] : {std::pair{"red", 0.0}, std::pair{"green", 255.0}}) {
                           auto* channel =
                               dynamic_cast<juce::Slider*>(picker.getContentComponent()->findChildWithID(id));
                           ASSERT_NE(channel, nullptr) << id;
                           // The synchronous notification lets the slider's listener rewrite the
                           // hex box before the check below; blue is already 0, from the red start
                           // colour.
                           channel->setValue(value, juce::sendNotificationSync);
                       }
                       EXPECT_EQ(hexBox(picker).getText(), "#00FF00");
                       StudioWindowInProcess::clickInDialog("OK");
                   },
                   true},
        ClosingWay{"ReturnInTheHexBox",
                   [](juce::DialogWindow& picker) {
                       // This text has no '#' and is lower case, so the box's own Return handling
                       // must accept that form to close with green.
                       hexBox(picker).setText("00ff00");
                       hexBox(picker).keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
                   },
                   true},
        ClosingWay{"ReturnElsewhere",
                   [](juce::DialogWindow& picker) {
                       typeGreen(picker);
                       // The OK button's shortcut, as JUCE's peer hands a released key to the window.
                       picker.grabKeyboardFocus();
                       juce::Button* ok = StudioWindowInProcess::buttonIn(picker, "OK");
                       ASSERT_NE(ok, nullptr);
                       // This check is what ties the way to the Return key; triggerClick then does
                       // what the shortcut would.
                       ASSERT_TRUE(ok->isRegisteredForShortcut(juce::KeyPress(juce::KeyPress::returnKey)));
                       ok->triggerClick();
                   },
                   true},
        ClosingWay{"CancelButton",
                   [](juce::DialogWindow& picker) {
                       typeGreen(picker);
                       StudioWindowInProcess::clickInDialog("Cancel");
                   },
                   false},
        ClosingWay{"Escape",
                   [](juce::DialogWindow& picker) {
                       typeGreen(picker);
                       picker.grabKeyboardFocus();
                       StudioWindowInProcess::press(juce::KeyPress(juce::KeyPress::escapeKey));
                   },
                   false},
        ClosingWay{"EscapeInTheHexBox",
                   [](juce::DialogWindow& picker) {
                       typeGreen(picker);
                       hexBox(picker).keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
                   },
                   false},
        ClosingWay{"TitleBarClose",
                   [](juce::DialogWindow& picker) {
                       typeGreen(picker);
                       picker.closeButtonPressed();
                   },
                   false},
        ClosingWay{"WindowManagerClose",
                   [](juce::DialogWindow& picker) {
                       typeGreen(picker);
                       // closeButtonPressed is the title bar's button, while
                       // userTriedToCloseWindow is the window manager's request; each must end as
                       // a cancel.
                       picker.userTriedToCloseWindow();
                   },
                   false}),
    [](const ::testing::TestParamInfo<ClosingWay>& way) { return std::string(way.param.name); });

TEST_F(StudioWindowInProcess, QuittingWhileThePickerIsOpenCancelsItAndThenCloses)
{
    // Quit is invoked from inside the picker's wait, so the wait must end with no answer before
    // the window can close.
    WhenThePickerShows quitting([this](juce::DialogWindow&) { invoke(kQuit); });
    const std::optional<PF_PixelFloat> answer =
        askForColour("Pick Color", kStart, window.get(), window->commands().getKeyMappings());
    ASSERT_TRUE(quitting.acted());
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(runUntil([this] { return closed; })) << "the window did not close after the picker";
}

TEST_F(StudioWindowInProcess, ThePickerShowsTheColourAsHexAndDecimalChannelsAndOffersNoAlpha)
{
    WhenThePickerShows looking([](juce::DialogWindow& picker) {
        EXPECT_EQ(hexBox(picker).getText(), "#FF0000");
        int rgbSliders = 0;
        // The walk covers every descendant, since the sliders may sit at any depth, and counts
        // only sliders that are showing.
        std::function<void(juce::Component&)> visit = [&](juce::Component& c) {
            if (auto* slider = dynamic_cast<juce::Slider*>(&c); slider != nullptr && slider->isShowing()) {
                EXPECT_NE(slider->getName().toLowerCase(), "alpha") << "an alpha control changes nothing visible";
                EXPECT_EQ(slider->getMinimum(), 0.0);
                EXPECT_EQ(slider->getMaximum(), 255.0);
                // The channels show whole numbers from 0 to 255: the red start gives "255" in Red
                // and "0" in the other two.
                EXPECT_EQ(slider->getTextFromValue(slider->getValue()), slider->getName() == "Red" ? "255" : "0")
                    << slider->getName().toStdString();
                ++rgbSliders;
            }
            for (juce::Component* child : c.getChildren())
                visit(*child);
        };
        visit(picker);
        EXPECT_EQ(rgbSliders, 3);
        // Cancel ends the wait, so askForColour below returns.
        StudioWindowInProcess::clickInDialog("Cancel");
    });
    askForColour("Pick Color", kStart, window.get());
    EXPECT_TRUE(looking.acted());
}

// Hex is accepted with or without '#', in either case, with spaces around it; the three-digit
// short form, non-hex digits, empty text and eight digits are all refused, and every accepted
// colour comes out fully opaque.
TEST(HexColour, ReadsWhatPeopleTypeAndRefusesTheRest)
{
    const struct {
        const char* typed;
        std::optional<juce::uint32> argb;
    } cases[] = {{"#00FF00", 0xff00ff00u},   {"00ff00", 0xff00ff00u},   {"  #1a2B3c ", 0xff1a2b3cu},
                 {"#0F0", std::nullopt},     {"#GG0000", std::nullopt}, {"", std::nullopt},
                 {"#00FF0000", std::nullopt}};
    for (const auto& c : cases) {
        const std::optional<juce::Colour> colour = colourFromHex(c.typed);
        ASSERT_EQ(colour.has_value(), c.argb.has_value()) << c.typed;
        if (colour)
            EXPECT_EQ(colour->getARGB(), *c.argb) << c.typed;
    }
    // The text written back always has a '#' and upper-case digits.
    EXPECT_EQ(hexText(juce::Colour(0xff1a2b3cu)), "#1A2B3C");
}

} // namespace
} // namespace vorlane::studio::test
