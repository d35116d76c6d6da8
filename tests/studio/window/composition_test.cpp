// The composition's settings and the view a project keeps: set in their dialog, saved with the
// project and opened again; a wrong value is refused in the dialog; a project's missing layer image
// is named and the built-in layer stands in.
#include "studio_window_fixture.h"

#include "media/png_file.h"
#include "project_file.h"
#include "studio_commands.h"

#include <nlohmann/json.hpp>

namespace vorlane::studio::test {
namespace {

// Fixture for the Composition Settings dialog: helpers that find the dialog's controls by
// component ID and fill them in before a test clicks OK or Cancel.
class CompositionSettings : public StudioWindowInProcess {
protected:
    // The dialog's field with this id, typed into as a person types.
    static juce::TextEditor* field(juce::Component& dialog, const juce::String& id)
    {
        // The search is depth-first and checks the component itself before its children, so the
        // first matching editor in tree order wins; it returns nullptr when no TextEditor carries
        // the id.
        if (auto* editor = dynamic_cast<juce::TextEditor*>(&dialog);
            editor != nullptr && editor->getComponentID() == id)
            return editor;
        for (juce::Component* child : dialog.getChildren())
            if (juce::TextEditor* found = field(*child, id))
                return found;
        return nullptr;
    }

    // Returns the text of the first Label with ID "note" found depth-first below the dialog, or an
    // empty string when there is none; only descendants are checked, not the dialog itself.
    static juce::String note(juce::Component& dialog)
    {
        for (juce::Component* child : dialog.getChildren()) {
            if (auto* label = dynamic_cast<juce::Label*>(child); label != nullptr && label->getComponentID() == "note")
                return label->getText();
            // An empty note found deeper counts as not found, so the search goes on to the next
            // sibling.
            if (const juce::String inner = note(*child); inner.isNotEmpty())
                return inner;
        }
        return {};
    }

    // Opens the dialog and types the values given (field id, text).
    juce::Component* settings(const std::vector<std::pair<const char*, const char*>>& values)
    {
        // When the command cannot be invoked, nothing opens and nullptr comes back; callers assert
        // on the result.
        if (!invoke(kCompositionSettings))
            return nullptr;
        juce::Component* dialog = waitForDialog("Composition Settings");
        if (dialog == nullptr)
            return nullptr;
        for (const auto& [id, text] : values) {
            juce::TextEditor* editor = field(*dialog, id);
            // A field that is not found stops the typing and returns nullptr, although the dialog
            // is left open.
            if (editor == nullptr)
                return nullptr;
            // Passing true sends the change notification, as a keystroke would, so the dialog sees
            // the edit.
            editor->setText(text, true);
        }
        return dialog;
    }
};

TEST_F(CompositionSettings, SettingsChangeTheFramesAndTheProjectKeepsThemWithTheView)
{
    // All five fields get new text: 320 by 180 pixels, 12 frames a second, 2.5 seconds and a hex
    // background colour.
    ASSERT_NE(
        settings({{"width", "320"}, {"height", "180"}, {"fps", "12"}, {"duration", "2.5"}, {"background", "#102030"}}),
        nullptr);
    ASSERT_TRUE(clickInDialog("OK"));
    // OK closes the dialog only once every value is accepted, so the test waits for the dialog to
    // go.
    ASSERT_TRUE(runUntil([] { return dialog() == nullptr; }));
    // The fields in order are width, height, frame rate, duration and the background as three
    // bytes, here read from "#102030".
    const sim::Composition expected{320, 180, 12.0, 2.5, {0x10, 0x20, 0x30}};
    EXPECT_EQ(document->composition(), expected);
    EXPECT_EQ(document->layer().width(), 320); // the built-in layer, made at the composition's size
    // The change marks the document unsaved, and the window title gains its trailing "*".
    EXPECT_TRUE(document->unsaved());
    EXPECT_TRUE(window->getName().endsWith("*"));

    // Frame 20 and 200% zoom are view state. Save As writes them, then Save at frame 0 writes
    // again, so the reopened project should be at frame 0 with the zoom kept.
    window->content().seek(20);
    ASSERT_TRUE(invoke(kZoom200));
    const std::string project = (folder / "scene.json").string();
    document->saveAs(project); // what Save As does once its dialog is answered
    window->content().seek(0);
    ASSERT_TRUE(invoke(kSaveProject));
    // Save finishes on the message loop, so the test waits for the unsaved flag to clear.
    ASSERT_TRUE(runUntil([this] { return !document->unsaved(); }));

    // Reopening builds the document and window again from the file alone.
    openStudioOn(project);
    EXPECT_EQ(document->composition(), expected);
    EXPECT_EQ(window->content().frame(), 0); // saved by Save, at frame 0
    EXPECT_DOUBLE_EQ(window->content().viewer().zoom(), 2.0);
    // 2.5 seconds at 12 frames a second gives 30 frames.
    EXPECT_EQ(document->composition().frameCount(), 30);
}

TEST_F(CompositionSettings, AWrongValueIsMarkedAndNamedAndNothingChanges)
{
    // This snapshot is compared after each case, showing that a refused value leaves the
    // composition as it was.
    const sim::Composition before = document->composition();
    // Each case gives a field id, a text the dialog refuses for it, and the field name the note
    // must start with.
    const struct {
        const char* id;
        const char* text;
        const char* named;
    } cases[] = {{"width", "abc", "Width"},
                 {"height", "0", "Height"},
                 {"fps", "0.5", "Frame rate"},
                 {"duration", "-1", "Duration"},
                 {"background", "red", "Background"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case opens a fresh dialog and types into one field only; the other fields keep
        // their shown values.
        juce::Component* open = settings({{c.id, c.text}});
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(clickInDialog("OK"));
        // The note is polled because it appears only after OK is handled; its text is printed on
        // failure.
        EXPECT_TRUE(runUntil([&] { return note(*open).startsWith(c.named); })) << note(*open);
        EXPECT_EQ(dialog(), open) << "the dialog stays open";
        // The refused field is marked by a red outline.
        EXPECT_EQ(field(*open, c.id)->findColour(juce::TextEditor::outlineColourId), juce::Colours::red);
        // Cancel is the only way out here, since OK stays refused while the value is wrong.
        ASSERT_TRUE(clickInDialog("Cancel"));
        ASSERT_TRUE(runUntil([] { return dialog() == nullptr; }));
        EXPECT_EQ(document->composition(), before);
    }
}

TEST_F(CompositionSettings, AProjectsMissingLayerImageIsNamedAndTheBuiltInLayerStandsIn)
{
    const std::string image = (folder / "plate.png").string();
    // A 40 x 30 PNG is written so that the project refers to an image that exists when it is
    // saved.
    sim::writeLayerPng(image, sim::makeDefaultLayer(40, 30));
    const std::string project = writeProject("with_image.json");
    {
        // A separate host saves the project with the image path and a matching 40 x 30
        // composition; the block ends that host before the studio opens the file.
        sim::Host host(vorlane::test::kModulePath);
        sim::ProjectScene scene;
        scene.layerPath = image;
        scene.composition.width = 40;
        scene.composition.height = 30;
        sim::saveProject(sim::openProject(host, project), project, &scene);
    }
    // Removing the image leaves the project pointing at a file that is gone.
    std::filesystem::remove(image);
    ASSERT_TRUE(invoke(kOpenProject));
    chooseIn("Open a project", project);
    juce::Component* alert = waitForDialog("The layer image is missing");
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(clickInDialog("OK"));
    // After OK, the document's opening note must name the missing file.
    EXPECT_NE(document->openingNote().find("plate.png"), std::string::npos) << document->openingNote();
    // The built-in layer is made at the composition's size, 40 pixels wide.
    EXPECT_EQ(document->layer().width(), 40);
    EXPECT_EQ(document->layerPath(), image) << "kept, so that saving does not lose it";
}

} // namespace
} // namespace vorlane::studio::test
