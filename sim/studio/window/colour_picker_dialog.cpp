#include "colour_picker_dialog.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace vorlane::studio {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 420;
constexpr int kRowHeight = 28;
constexpr int kChosen = 1; // the modal state's result for OK; every other way out answers 0

class PickerContent : public juce::Component, private juce::ChangeListener {
public:
    explicit PickerContent(const juce::Colour& start)
    {
        selector.setCurrentColour(start, juce::dontSendNotification);
        selector.addChangeListener(this);
        hex.setComponentID("hex");
        hex.setText(hexText(start), false);
        hex.setInputRestrictions(7, "#0123456789abcdefABCDEF");
        hex.onReturnKey = [this] {
            applyHex();
            choose();
        };
        hex.onEscapeKey = [this] { exitModalDialog(0); };
        hex.onFocusLost = [this] { applyHex(); };
        hexLabel.setText("Hex", juce::dontSendNotification);
        hexLabel.attachToComponent(&hex, true);
        ok.setComponentID("ok");
        cancel.setComponentID("cancel");
        ok.addShortcut(juce::KeyPress(juce::KeyPress::returnKey));
        ok.onClick = [this] { choose(); };
        cancel.onClick = [this] { exitModalDialog(0); };
        for (juce::Component* part : {static_cast<juce::Component*>(&selector), static_cast<juce::Component*>(&hex),
                                      static_cast<juce::Component*>(&ok), static_cast<juce::Component*>(&cancel)})
            addAndMakeVisible(part);
        setSize(kWidth, kHeight);
    }

    ~PickerContent() override { selector.removeChangeListener(this); }

    juce::Colour colour() const { return selector.getCurrentColour(); }

    void resized() override
    {
        auto area = getLocalBounds().reduced(8);
        auto buttons = area.removeFromBottom(kRowHeight);
        cancel.setBounds(buttons.removeFromRight(90));
        buttons.removeFromRight(8);
        ok.setBounds(buttons.removeFromRight(90));
        area.removeFromBottom(8);
        auto hexRow = area.removeFromTop(kRowHeight);
        hex.setBounds(hexRow.withTrimmedLeft(40).withWidth(100));
        area.removeFromTop(8);
        selector.setBounds(area);
    }

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        if (!hex.hasKeyboardFocus(false))
            hex.setText(hexText(selector.getCurrentColour()), false);
    }

    void applyHex()
    {
        if (const std::optional<juce::Colour> typed = colourFromHex(hex.getText()))
            selector.setCurrentColour(*typed, juce::dontSendNotification);
        hex.setText(hexText(selector.getCurrentColour()), false);
    }

    void choose()
    {
        applyHex();
        exitModalDialog(kChosen);
    }

    void exitModalDialog(int result)
    {
        if (juce::Component* window = getTopLevelComponent())
            window->exitModalState(result);
    }

    juce::ColourSelector selector{juce::ColourSelector::showSliders | juce::ColourSelector::showColourspace};
    juce::TextEditor hex;
    juce::Label hexLabel;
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
    return juce::Colour::fromFloatRGBA(c.red, c.green, c.blue, 1.0f);
}

} // namespace

juce::String hexText(const juce::Colour& colour)
{
    return "#" + colour.toDisplayString(false);
}

std::optional<juce::Colour> colourFromHex(const juce::String& text)
{
    const juce::String digits = text.trim().trimCharactersAtStart("#");
    if (digits.length() != 6 || !digits.containsOnly("0123456789abcdefABCDEF"))
        return std::nullopt;
    return juce::Colour(static_cast<juce::uint32>(0xff000000u | static_cast<juce::uint32>(digits.getHexValue32())));
}

std::optional<PF_PixelFloat> askForColour(const std::string& title, const PF_PixelFloat& start, juce::Component* parent,
                                          juce::KeyListener* appKeys)
{
    PickerContent content(toColour(start));
    // Escape hides the dialog, which ends its modal state with 0 too.
    PickerWindow window(juce::String::fromUTF8(title.c_str()), juce::Colours::darkgrey, true, true);
    window.setUsingNativeTitleBar(true);
    window.setContentNonOwned(&content, true);
    window.centreAroundComponent(parent, window.getWidth(), window.getHeight());
    if (appKeys != nullptr)
        window.addKeyListener(appKeys);
    window.setVisible(true);
    const int result = window.runModalLoop(); // 0 as well when the program quits meanwhile
    window.setVisible(false);
    if (appKeys != nullptr)
        window.removeKeyListener(appKeys);
    if (result != kChosen)
        return std::nullopt;
    const juce::Colour c = content.colour();
    return PF_PixelFloat{start.alpha, c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue()};
}

} // namespace vorlane::studio
