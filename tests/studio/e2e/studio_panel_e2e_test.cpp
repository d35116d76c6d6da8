// The panel's number fields and a save through the file dialog, driven as a user drives them: real
// pointer, wheel and key events, checked in the project the studio writes.
#include "studio_session.h"

#include "build_paths.h"
#include "panel/control_panel.h"
#include "panel/panel_fields.h"
#include "params/parameter_indices.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace vorlane::studio::test {
namespace {

using param::kAmplitude;
using param::kSeed;
// Where the panel sits in the window: 8 pixels into the content, under the 24-pixel menu bar.
constexpr int kPanelLeft = 8;
constexpr int kPanelTop = 24 + 8;

class StudioPanelTest : public StudioWindowTest {
protected:
    // A point 12 pixels into a parameter's number field, in the window, where the host's panel lays
    // the field out for the test's project.
    struct Point {
        int x;
        int y;
    };
    Point fieldOf(int parameter)
    {
        sim::Host host(vorlane::test::kModulePath);
        const sim::ControlPanel panel(sim::openProject(host, project));
        const auto field = panel.controlOf(parameter);
        if (!field || field->kind != sim::PanelControl::Kind::Number)
            throw std::runtime_error("parameter " + std::to_string(parameter) + " has no number field");
        return Point{kPanelLeft + field->frame.left + 12, kPanelTop + (field->frame.top + field->frame.bottom) / 2};
    }

    // Double-clicks a number field, types text into it and ends with a key (Return or Escape). The
    // field takes the keyboard on the double-click, before the keys that follow it arrive.
    void typeNumber(int parameter, const std::string& text, const std::string& endKey)
    {
        const Point field = fieldOf(parameter);
        focus(window);
        moveTo(window, field.x, field.y);
        xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
        xdotool({"type", "--delay", "20", text});
        xdotool({"key", endKey});
    }
};

TEST_F(StudioPanelTest, DraggingANumberFieldMovesItByItsSliderRangePer200PixelsWithinItsValidRange)
{
    struct Case {
        int parameter;
        int pixels;
        bool fine;
    };
    // Each drag starts where the one before left the value.
    const Case cases[] = {
        {kFrequency, 60, false},   // 0.5 -> 0.8
        {kFrequency, 40, true},    // Shift: a tenth as far
        {kFrequency, -200, false}, // held at the valid minimum, 0
        {kAmplitude, -60, false},  // 100 -> 70
        {kAmplitude, 80, false},   // held at the valid maximum, 100
        {kSeed, 7, false},         // a whole number
        {kSeed, -40, true},
    };
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    for (const Case& c : cases) {
        SCOPED_TRACE("parameter " + std::to_string(c.parameter) + ", " + std::to_string(c.pixels) + " px" +
                     (c.fine ? " with Shift" : ""));
        const PF_ParamDef before = saved(c.parameter);
        const Point field = fieldOf(c.parameter);
        if (c.fine)
            xdotool({"keydown", "shift"});
        drag(field.x, field.x + c.pixels, field.y);
        if (c.fine)
            xdotool({"keyup", "shift"});
        ASSERT_NO_FATAL_FAILURE(saveAndWait());
        EXPECT_NEAR(sim::numberOf(saved(c.parameter)),
                    sim::draggedNumber(before, sim::numberOf(before), c.pixels, c.fine), 1e-4);
        // A click in the panel's empty lower part: the next press on the same field starts a drag
        // of its own, not a double-click with this one.
        moveTo(window, field.x, 500);
        xdotool({"click", "1"});
    }
    EXPECT_NEAR(sim::numberOf(saved(kFrequency)), 0.0, 1e-9);
    EXPECT_NEAR(sim::numberOf(saved(kAmplitude)), 100.0, 1e-9);
}

TEST_F(StudioPanelTest, ATypedNumberIsSavedWithinItsValidRangeAndEscapeLeavesTheFieldAsItWas)
{
    struct Case {
        int parameter;
        const char* typed;
        double expected;
    };
    const Case cases[] = {
        {kFrequency, "2.5", 2.5},   // beyond the slider's range, inside the valid one
        {kAmplitude, "250", 100.0}, // held at the valid maximum
        {kSeed, "12345", 12345.0},
    };
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    for (const Case& c : cases)
        typeNumber(c.parameter, c.typed, "Return");
    typeNumber(kFrequency, "7", "Escape");
    ASSERT_NO_FATAL_FAILURE(saveAndWait());
    for (const Case& c : cases)
        EXPECT_NEAR(sim::numberOf(saved(c.parameter)), c.expected, 1e-9) << "typed " << c.typed;
}

// Refused text stays in its field, outlined in red, with no dialog to answer; Escape leaves the
// field's number as it was.
TEST_F(StudioPanelTest, TextThatIsNoNumberIsRefusedInItsMarkedFieldAndEscapeKeepsTheValue)
{
    writeProject(0.75);
    ASSERT_NO_FATAL_FAILURE(launch());
    typeNumber(kFrequency, "abc", "Return");
    const Point field = fieldOf(kFrequency);
    // The field's outline, in the window's picture, once it has been drawn red.
    const auto outlinedRed = [&] {
        const sim::RgbPicture shown = windowPicture("refused");
        int red = 0;
        for (int y = field.y - 12; y <= field.y + 12; ++y)
            for (int x = field.x - 14; x <= field.x + 150; ++x) {
                const uint8_t* p = shown.pixel(x, y);
                red += p[0] > 180 && p[1] < 100 && p[2] < 100;
            }
        return red > 100;
    };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    bool marked = outlinedRed();
    while (!marked && std::chrono::steady_clock::now() < deadline)
        marked = outlinedRed();
    EXPECT_TRUE(marked) << "no red outline round the field";
    EXPECT_TRUE(waitForWindow("Not a number|failed", 1s).empty()) << "a dialog came";
    xdotool({"key", "Escape"});
    typeNumber(kSeed, "42", "Return"); // the studio goes on as before
    ASSERT_NO_FATAL_FAILURE(saveAndWait());
    EXPECT_EQ(sim::numberOf(saved(kFrequency)), 0.75);
    EXPECT_EQ(sim::numberOf(saved(kSeed)), 42.0);
}

// The Tab key as the X server delivers it: it takes a sum typed and the typing goes on in the next
// field.
TEST_F(StudioPanelTest, TabTakesASumAndGoesOnInTheNextField)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    typeNumber(kFrequency, "(1+2)*2", "Tab");
    xdotool({"type", "--delay", "20", "40-6"}); // into Amplitude
    xdotool({"key", "Tab"});
    xdotool({"type", "--delay", "20", "77"}); // into Seed
    xdotool({"key", "Return"});
    settle();
    ASSERT_NO_FATAL_FAILURE(saveAndWait());
    EXPECT_EQ(sim::numberOf(saved(kFrequency)), 6.0);
    EXPECT_EQ(sim::numberOf(saved(kAmplitude)), 34.0);
    EXPECT_EQ(sim::numberOf(saved(kSeed)), 77.0);
}

// The mouse wheel's notches as the X server delivers them: three up, with Shift one down, a notch as
// far as a drag of one pixel.
TEST_F(StudioPanelTest, TheWheelNudgesTheFieldUnderThePointer)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    const Point frequency = fieldOf(kFrequency);
    moveTo(window, frequency.x, frequency.y);
    xdotool({"click", "--repeat", "3", "--delay", "30", "4"});
    xdotool({"keydown", "shift"});
    xdotool({"click", "5"});
    xdotool({"keyup", "shift"});
    settle();
    ASSERT_NO_FATAL_FAILURE(saveAndWait());
    EXPECT_NEAR(sim::numberOf(saved(kFrequency)), 0.5 + 3 * 0.005 - 0.0005, 1e-9);
}

TEST_F(StudioPanelTest, SaveAsWritesTheProjectToTheNewPathAndTheTitleNamesIt)
{
    writeProject();
    ASSERT_NO_FATAL_FAILURE(launch());
    typeNumber(kFrequency, "3", "Return");
    ASSERT_FALSE(waitForWindow("^Vorlane Studio - project.json \\*$").empty()) << title();
    const std::string copy = (folder / "copy.json").string();
    key("ctrl+shift+s");
    ASSERT_NO_FATAL_FAILURE(typePathInto("Save the project as", copy));
    ASSERT_FALSE(waitForWindow("^Vorlane Studio - copy.json$").empty()) << title();
    EXPECT_EQ(sim::numberOf(savedIn(copy, kFrequency)), 3.0);
    EXPECT_EQ(sim::numberOf(saved(kFrequency)), 0.5) << "the first file changed too";
}

} // namespace
} // namespace vorlane::studio::test
