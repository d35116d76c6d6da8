// The panel's number fields and a save through the file dialog, driven as a user drives them: real
// pointer and key events, checked in the project the studio writes.
#include "studio_session.h"

#include <algorithm>
#include <cmath>

namespace vorlane::studio::test {
namespace {

constexpr int kAmplitude = 2;
constexpr int kSeed = 3;

// The panel's number fields: the value column starts 220 pixels into the panel (8 pixels into the
// content, under the 24-pixel menu bar); each row is 20 pixels tall under the 20-pixel header.
constexpr int kValueX = 8 + 220 + 12;
int rowY(int parameter)
{
    return 24 + 8 + 20 * parameter + 10;
}

double numberOf(const PF_ParamDef& def)
{
    return def.param_type == PF_Param_SLIDER ? def.u.sd.value : def.u.fs_d.value;
}

// Where a drag of this many pixels takes a number field: its slider's range per 200 pixels (a tenth
// of it with Shift), kept inside the parameter's valid range; a whole number for an integer slider.
double draggedValue(const PF_ParamDef& def, int pixels, bool fine)
{
    const bool whole = def.param_type == PF_Param_SLIDER;
    const double span = whole ? def.u.sd.slider_max - def.u.sd.slider_min
                              : static_cast<double>(def.u.fs_d.slider_max) - def.u.fs_d.slider_min;
    double value = numberOf(def) + pixels * span / 200.0 * (fine ? 0.1 : 1.0);
    if (whole)
        value = std::round(value);
    const double low = whole ? def.u.sd.valid_min : def.u.fs_d.valid_min;
    const double high = whole ? def.u.sd.valid_max : def.u.fs_d.valid_max;
    return std::clamp(value, low, high);
}

class StudioPanelTest : public StudioWindowTest {
protected:
    // Double-clicks a number field, types text into it and ends with a key (Return or Escape). The
    // field takes the keyboard on the double-click, before the keys that follow it arrive.
    void typeNumber(int parameter, const std::string& text, const std::string& endKey)
    {
        focus(window);
        moveTo(window, kValueX, rowY(parameter));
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
        if (c.fine)
            xdotool({"keydown", "shift"});
        drag(kValueX, kValueX + c.pixels, rowY(c.parameter));
        if (c.fine)
            xdotool({"keyup", "shift"});
        ASSERT_NO_FATAL_FAILURE(saveAndWait());
        EXPECT_NEAR(numberOf(saved(c.parameter)), draggedValue(before, c.pixels, c.fine), 1e-4);
        // A click in the panel's empty lower part: the next press on the same field starts a drag
        // of its own, not a double-click with this one.
        moveTo(window, kValueX, 500);
        xdotool({"click", "1"});
    }
    EXPECT_NEAR(numberOf(saved(kFrequency)), 0.0, 1e-9);
    EXPECT_NEAR(numberOf(saved(kAmplitude)), 100.0, 1e-9);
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
        EXPECT_NEAR(numberOf(saved(c.parameter)), c.expected, 1e-9) << "typed " << c.typed;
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
    EXPECT_EQ(numberOf(savedIn(copy, kFrequency)), 3.0);
    EXPECT_EQ(numberOf(saved(kFrequency)), 0.5) << "the first file changed too";
}

} // namespace
} // namespace vorlane::studio::test
