/*
 * A dialog for the composition's settings has five text fields, filled by fieldsOf.
 * compositionFrom checks them together only when OK or Return is chosen. On a FieldError, the
 * field whose label matches the error's name is outlined in red, the note turns red with the
 * message, and the dialog stays open. On success, apply gets the new composition and the modal
 * state ends with 1. showCompositionDialog launches the window asynchronously and returns at once,
 * so apply runs later and only from choose.
 */
#include "composition_dialog.h"

#include "composition_fields.h"
#include "dialog_in_front.h"

#include <array>

namespace vorlane::studio {

namespace {

constexpr int kDialogWidth = 380;
constexpr int kFieldHeight = 28;
constexpr int kFieldLabelWidth = 110;
const char* const kDialogTitle = "Composition Settings";

class CompositionContent : public juce::Component {
public:
    CompositionContent(const Composition& now, bool sizeFromImage, std::function<void(const Composition&)> applied)
        : apply(std::move(applied))
    {
        const CompositionFields start = fieldsOf(now);
        // This order matches kIds and kNames index by index: width, height, frame rate, duration,
        // background.
        const std::array<std::string, 5> texts{start.width, start.height, start.fps, start.duration, start.background};
        for (size_t i = 0; i < editors.size(); ++i) {
            juce::TextEditor& editor = editors[i];
            editor.setComponentID(kIds[i]);
            editor.setText(texts[i], false);
            editor.onReturnKey = [this] { choose(); };
            editor.onEscapeKey = [this] { close(0); };
            // Any edit clears every outline, since the marked value may have changed. The note
            // keeps its message until the next OK.
            editor.onTextChange = [this, i] { markWrong(-1); };
            labels[i].setText(kNames[i], juce::dontSendNotification);
            labels[i].attachToComponent(&editor, true);
            addAndMakeVisible(editor);
        }
        // Width and height, indices 0 and 1, stay shown and are still passed to compositionFrom;
        // they are just not editable.
        if (sizeFromImage)
            for (const int i : {0, 1}) {
                editors[i].setReadOnly(true);
                editors[i].setTooltip("The layer image's own size");
            }
        note.setComponentID("note");
        note.setText(sizeFromImage ? "The layer is an image: the composition takes its size." : "",
                     juce::dontSendNotification);
        note.setColour(juce::Label::textColourId, juce::Colour(0xffc8c8c8));
        addAndMakeVisible(note);
        ok.setComponentID("ok");
        cancel.setComponentID("cancel");
        ok.onClick = [this] { choose(); };
        cancel.onClick = [this] { close(0); };
        addAndMakeVisible(ok);
        addAndMakeVisible(cancel);
        // Five field rows, the note's two rows and the buttons' row at 34 each, plus 8, give 280.
        // Inside the margin, the fields take 170 and the note 56, which leaves 38 for the 28-pixel
        // buttons.
        setSize(kDialogWidth, 8 + (static_cast<int>(editors.size()) + 3) * (kFieldHeight + 6));
    }

    void resized() override
    {
        auto area = getLocalBounds().reduced(8);
        for (juce::TextEditor& editor : editors) {
            editor.setBounds(area.removeFromTop(kFieldHeight).withTrimmedLeft(kFieldLabelWidth));
            area.removeFromTop(6);
        }
        note.setBounds(area.removeFromTop(kFieldHeight * 2));
        auto buttons = area.removeFromBottom(kFieldHeight);
        cancel.setBounds(buttons.removeFromRight(90));
        buttons.removeFromRight(8);
        ok.setBounds(buttons.removeFromRight(90));
    }

private:
    static constexpr std::array<const char*, 5> kIds{"width", "height", "fps", "duration", "background"};
    // As compositionFrom names them.
    static constexpr std::array<const char*, 5> kNames{"Width", "Height", "Frame rate", "Duration", "Background"};

    void choose()
    {
        const CompositionFields fields{editors[0].getText().toStdString(), editors[1].getText().toStdString(),
                                       editors[2].getText().toStdString(), editors[3].getText().toStdString(),
                                       editors[4].getText().toStdString()};
        // The result holds either a Composition or a FieldError.
        const auto result = compositionFrom(fields);
        if (const FieldError* error = std::get_if<FieldError>(&result)) {
            // An error whose name matches no label outlines nothing, but the note below still
            // names it.
            for (size_t i = 0; i < editors.size(); ++i)
                if (error->field == kNames[i])
                    markWrong(static_cast<int>(i));
            note.setText(error->field + ": " + error->message + ".", juce::dontSendNotification);
            note.setColour(juce::Label::textColourId, juce::Colour(0xffff6060));
            return;
        }
        // apply runs before close, so the new composition is in place before the modal state ends.
        apply(std::get<Composition>(result));
        close(1);
    }

    // Outlines the field that is wrong (none: -1).
    void markWrong(int which)
    {
        // A default juce::Colour is fully transparent, so the other fields show no outline; for
        // example, which = 2 outlines only the frame rate.
        for (int i = 0; i < static_cast<int>(editors.size()); ++i)
            editors[static_cast<size_t>(i)].setColour(juce::TextEditor::outlineColourId,
                                                      i == which ? juce::Colours::red : juce::Colour());
        for (juce::TextEditor& editor : editors)
            editor.repaint();
    }

    void close(int result)
    {
        if (juce::Component* window = getTopLevelComponent())
            window->exitModalState(result);
    }

    std::function<void(const Composition&)> apply;
    std::array<juce::TextEditor, 5> editors;
    std::array<juce::Label, 5> labels;
    juce::Label note;
    juce::TextButton ok{"OK"};
    juce::TextButton cancel{"Cancel"};
};

} // namespace

void showCompositionDialog(juce::Component& parent, const Composition& now, bool sizeFromImage,
                           std::function<void(const Composition&)> apply)
{
    juce::DialogWindow::LaunchOptions options;
    // The window owns the content and deletes it, together with apply, when the window goes.
    options.content.setOwned(new CompositionContent(now, sizeFromImage, std::move(apply)));
    options.dialogTitle = kDialogTitle;
    options.dialogBackgroundColour = juce::Colours::darkgrey;
    options.componentToCentreAround = &parent;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    // launchAsync returns at once and enters the modal state, as showInFrontOf needs; the window
    // deletes itself once it is closed.
    juce::DialogWindow* window = options.launchAsync();
    if (window != nullptr)
        showInFrontOf(window, parent);
}

} // namespace vorlane::studio
