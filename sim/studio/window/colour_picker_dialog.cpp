/*
 * A modal colour picker keeps a colour space, a hex box and three 0–255 channel sliders all
 * showing one colour. A drag in the colour space, a slider being moved, or the hex box losing
 * focus sets the selector silently, and show then refreshes the other controls. The window's close
 * button answers 0. askForColour shows the content without owning it, runs the modal loop, and
 * reads the selector's colour only when the loop ends with kChosen.
 */
#include "colour_picker_dialog.h"

#include "dialog_in_front.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <array>

namespace vorlane::studio {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 420;
constexpr int kRowHeight = 28;
constexpr int kLabelWidth = 50;
constexpr int kChosen = 1; // the modal state's result for OK; every other way out answers 0

class PickerContent : public juce::Component, private juce::ChangeListener {
public:
    explicit PickerContent(const juce::Colour& start)
    {
        selector.setCurrentColour(start, juce::dontSendNotification);
        selector.addChangeListener(this);
        hex.setComponentID("hex");
        hex.setExplicitFocusOrder(1); // the keyboard's first stop: a colour can be typed at once
        // Seven characters fit '#' and six digits. The allowed set accepts '#' in any position, so
        // colourFromHex checks the text again.
        hex.setInputRestrictions(7, "#0123456789abcdefABCDEF");
        hex.onReturnKey = [this] { choose(); };
        hex.onEscapeKey = [this] { exitModalDialog(0); };
        // show sets the text without a change message, so only the user's edits set this flag; it
        // stops slider or selector changes from overwriting the text being typed.
        hex.onTextChange = [this] { hexTyped = true; };
        // Leaving the box applies a valid colour; invalid text is replaced by the current colour's
        // hex.
        hex.onFocusLost = [this] { applyHex(); };
        hexLabel.setText("Hex", juce::dontSendNotification);
        hexLabel.attachToComponent(&hex, true);
        addAndMakeVisible(selector);
        addAndMakeVisible(hex);
        const char* const names[] = {"Red", "Green", "Blue"};
        for (size_t i = 0; i < channels.size(); ++i) {
            juce::Slider& channel = channels[i];
            channel.setName(names[i]);
            channel.setComponentID(juce::String(names[i]).toLowerCase());
            channel.setSliderStyle(juce::Slider::LinearHorizontal);
            channel.setTextBoxStyle(juce::Slider::TextBoxLeft, false, 48, kRowHeight - 6);
            channel.setRange(0.0, 255.0, 1.0);
            // show sets values with dontSendNotification, so only the user moving a slider reaches
            // applyChannels, and no update loop forms.
            channel.onValueChange = [this] { applyChannels(); };
            channelLabels[i].setText(names[i], juce::dontSendNotification);
            channelLabels[i].attachToComponent(&channel, true);
            addAndMakeVisible(channel);
        }
        ok.setComponentID("ok");
        cancel.setComponentID("cancel");
        // As a shortcut, Return chooses even while a slider has the keyboard focus.
        ok.addShortcut(juce::KeyPress(juce::KeyPress::returnKey));
        ok.onClick = [this] { choose(); };
        cancel.onClick = [this] { exitModalDialog(0); };
        addAndMakeVisible(ok);
        addAndMakeVisible(cancel);
        show(start);
        setSize(kWidth, kHeight);
    }

    ~PickerContent() override { selector.removeChangeListener(this); }

    juce::Colour colour() const { return selector.getCurrentColour(); }

    void resized() override
    {
        // The 360×420 content is 344×404 inside the 8-pixel margin. The buttons take 28 at the
        // bottom, then a gap of 8, then three slider rows of 28 laid bottom-up so that Red ends on
        // top, then 8 more. The hex row takes 28 at the top, then 8, which leaves 344×240 for the
        // selector.
        auto area = getLocalBounds().reduced(8);
        auto buttons = area.removeFromBottom(kRowHeight);
        cancel.setBounds(buttons.removeFromRight(90));
        buttons.removeFromRight(8);
        ok.setBounds(buttons.removeFromRight(90));
        area.removeFromBottom(8);
        for (auto it = channels.rbegin(); it != channels.rend(); ++it)
            it->setBounds(area.removeFromBottom(kRowHeight).withTrimmedLeft(kLabelWidth));
        area.removeFromBottom(8);
        hex.setBounds(area.removeFromTop(kRowHeight).withTrimmedLeft(kLabelWidth).withWidth(90));
        area.removeFromTop(8);
        selector.setBounds(area);
    }

private:
    // The other paths set the selector without notification, so only the user's drags in the
    // colour space reach this callback.
    void changeListenerCallback(juce::ChangeBroadcaster*) override { show(selector.getCurrentColour()); }

    // The hex text and the channels show the colour (a hex being typed keeps its text).
    void show(const juce::Colour& c)
    {
        if (!hexTyped)
            hex.setText(hexText(c), false);
        const juce::uint8 values[] = {c.getRed(), c.getGreen(), c.getBlue()};
        for (size_t i = 0; i < channels.size(); ++i)
            channels[i].setValue(values[i], juce::dontSendNotification);
    }

    void applyChannels()
    {
        const juce::Colour c(static_cast<juce::uint8>(channels[0].getValue()),
                             static_cast<juce::uint8>(channels[1].getValue()),
                             static_cast<juce::uint8>(channels[2].getValue()));
        // This is set silently so that changeListenerCallback does not run show a second time.
        selector.setCurrentColour(c, juce::dontSendNotification);
        show(c);
    }

    void applyHex()
    {
        // Text that is not a colour leaves the selector unchanged. Clearing the flag first lets
        // show replace, for example, "12ab" with the current colour's "#RRGGBB".
        if (const std::optional<juce::Colour> typed = colourFromHex(hex.getText()))
            selector.setCurrentColour(*typed, juce::dontSendNotification);
        hexTyped = false;
        show(selector.getCurrentColour());
    }

    void choose()
    {
        // Any typed hex is applied first, so a colour typed and confirmed with Return is the one
        // chosen.
        applyHex();
        exitModalDialog(kChosen);
    }

    void exitModalDialog(int result)
    {
        // The top-level component is the dialog window, whose modal loop askForColour is running.
        if (juce::Component* window = getTopLevelComponent())
            window->exitModalState(result);
    }

    // The colour space alone: JUCE's own sliders show the channels in hexadecimal.
    juce::ColourSelector selector{juce::ColourSelector::showColourspace};
    juce::TextEditor hex;
    bool hexTyped = false; // its text is the user's, not yet applied
    juce::Label hexLabel;
    std::array<juce::Slider, 3> channels;
    std::array<juce::Label, 3> channelLabels;
    juce::TextButton ok{"OK"};
    juce::TextButton cancel{"Cancel"};
};

// Its close button, and the window manager closing it, answer nothing.
class PickerWindow : public juce::DialogWindow {
public:
    using juce::DialogWindow::DialogWindow;
    void closeButtonPressed() override { exitModalState(0); }
};

juce::Colour toColour(const PF_PixelFloat& c)
{
    // Alpha is fixed at 1 here; askForColour puts the start's alpha back in its answer.
    return juce::Colour::fromFloatRGBA(c.red, c.green, c.blue, 1.0f);
}

} // namespace

juce::String hexText(const juce::Colour& colour)
{
    return "#" + colour.toDisplayString(false);
}

std::optional<juce::Colour> colourFromHex(const juce::String& text)
{
    // Every leading '#' is stripped, not only one. For example, " ##1a2B3c " becomes "1a2B3c",
    // which is six valid digits.
    const juce::String digits = text.trim().trimCharactersAtStart("#");
    if (digits.length() != 6 || !digits.containsOnly("0123456789abcdefABCDEF"))
        return std::nullopt;
    // The alpha byte is forced to 0xff: "1a2b3c" parses to 0x1a2b3c and becomes the opaque colour
    // 0xff1a2b3c.
    return juce::Colour(static_cast<juce::uint32>(0xff000000u | static_cast<juce::uint32>(digits.getHexValue32())));
}

std::optional<PF_PixelFloat> askForColour(const std::string& title, const PF_PixelFloat& start, juce::Component* parent,
                                          juce::KeyListener* appKeys)
{
    // content is declared before window, so it is destroyed after the window that shows it without
    // owning it.
    PickerContent content(toColour(start));
    // Escape hides the dialog, which ends its modal state with 0 too.
    PickerWindow window(juce::String::fromUTF8(title.c_str()), juce::Colours::darkgrey, true, true);
    window.setUsingNativeTitleBar(true);
    window.setContentNonOwned(&content, true);
    window.setWantsKeyboardFocus(false); // the keyboard goes on to the hex box
    window.centreAroundComponent(parent, window.getWidth(), window.getHeight());
    if (appKeys != nullptr)
        window.addKeyListener(appKeys);
    window.setVisible(true);
    // showInFrontOf attaches its callback to the modal state, so that state must exist first.
    window.enterModalState(true);
    if (parent != nullptr)
        showInFrontOf(&window, *parent);
    const int result = window.runModalLoop(); // 0 as well when the program quits meanwhile
    window.setVisible(false);
    // The listener is removed before the window is destroyed at the end of this scope.
    if (appKeys != nullptr)
        window.removeKeyListener(appKeys);
    if (result != kChosen)
        return std::nullopt;
    const juce::Colour c = content.colour();
    // The fields run in alpha, red, green, blue order; the start's alpha is kept.
    return PF_PixelFloat{start.alpha, c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue()};
}

} // namespace vorlane::studio
