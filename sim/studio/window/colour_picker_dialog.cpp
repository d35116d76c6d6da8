#include "colour_picker_dialog.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace juce {
// One turn of JUCE's own message loop, the step its modal loops repeat. The shared JUCE build has
// modal loops turned off (the effect's module is built the same way), so the picker runs the loop
// itself with this step until its dialog closes.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace vorlane::studio {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 420;
constexpr int kButtonHeight = 28;

class PickerContent : public juce::Component {
public:
    PickerContent(const juce::Colour& start, std::function<void(bool)> close) : closeWith(std::move(close))
    {
        selector.setCurrentColour(start, juce::dontSendNotification);
        addAndMakeVisible(selector);
        addAndMakeVisible(ok);
        addAndMakeVisible(cancel);
        ok.onClick = [this] { closeWith(true); };
        cancel.onClick = [this] { closeWith(false); };
        setSize(kWidth, kHeight);
    }

    juce::Colour colour() const { return selector.getCurrentColour(); }

    void resized() override
    {
        auto area = getLocalBounds().reduced(8);
        auto buttons = area.removeFromBottom(kButtonHeight);
        cancel.setBounds(buttons.removeFromRight(90));
        buttons.removeFromRight(8);
        ok.setBounds(buttons.removeFromRight(90));
        area.removeFromBottom(8);
        selector.setBounds(area);
    }

private:
    juce::ColourSelector selector{juce::ColourSelector::showAlphaChannel | juce::ColourSelector::showColourAtTop |
                                  juce::ColourSelector::editableColour | juce::ColourSelector::showSliders |
                                  juce::ColourSelector::showColourspace};
    juce::TextButton ok{"OK"};
    juce::TextButton cancel{"Cancel"};
    std::function<void(bool)> closeWith;
};

class PickerWindow : public juce::DialogWindow {
public:
    PickerWindow(const juce::String& title, std::function<void()> onCancel)
        : juce::DialogWindow(title, juce::Colours::darkgrey, true, true), cancelled(std::move(onCancel))
    {
    }
    void closeButtonPressed() override { cancelled(); }

private:
    std::function<void()> cancelled;
};

juce::Colour toColour(const PF_PixelFloat& c)
{
    return juce::Colour::fromFloatRGBA(c.red, c.green, c.blue, c.alpha);
}

} // namespace

std::optional<PF_PixelFloat> askForColour(const std::string& title, const PF_PixelFloat& start, juce::Component* parent)
{
    bool open = true;
    std::optional<PF_PixelFloat> answer;
    PickerContent* content = nullptr;
    PickerContent body(toColour(start), [&](bool chosen) {
        if (chosen) {
            const juce::Colour c = content->colour();
            answer = PF_PixelFloat{c.getFloatAlpha(), c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue()};
        }
        open = false;
    });
    content = &body;

    PickerWindow window(juce::String::fromUTF8(title.c_str()), [&] { open = false; });
    window.setUsingNativeTitleBar(true);
    window.setContentNonOwned(&body, true);
    window.centreAroundComponent(parent, window.getWidth(), window.getHeight());
    window.setVisible(true);
    window.enterModalState(true);
    while (open)
        juce::dispatchNextMessageOnSystemQueue(false);
    window.exitModalState(0);
    window.setVisible(false);
    return answer;
}

} // namespace vorlane::studio
