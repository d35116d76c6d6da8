// The rules of the panel's number fields: where a drag or the mouse wheel takes a number, what typed
// text gives one (a number or a sum), all held inside the parameter's valid range.
#include "panel/number_text.h"
#include "panel/panel_fields.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <string>

namespace vorlane::sim::test {
namespace {

// Builds a float slider whose default, slider range and valid range are set apart, so a case can
// tell the range a drag scales by from the range a result is held in; the valid range may be wider
// than the slider's.
PF_ParamDef floatSlider(double value, float sliderMin, float sliderMax, float validMin, float validMax)
{
    // Value-initialising the struct zeroes every field not set below, including the rest of the
    // name buffer.
    PF_ParamDef def{};
    // The refusal test types into kFraction, so the "Frequency: " prefix it expects on every
    // message comes from this name.
    std::strcpy(def.name, "Frequency");
    def.param_type = PF_Param_FLOAT_SLIDER;
    def.u.fs_d.value = value;
    def.u.fs_d.slider_min = sliderMin;
    def.u.fs_d.slider_max = sliderMax;
    def.u.fs_d.valid_min = validMin;
    def.u.fs_d.valid_max = validMax;
    return def;
}

// Fills the integer slider's sd member, not fs_d; the cases below use it for kWhole, where results
// are rounded to whole numbers.
PF_ParamDef slider(A_long value, A_long sliderMin, A_long sliderMax, A_long validMin, A_long validMax)
{
    PF_ParamDef def{};
    def.param_type = PF_Param_SLIDER;
    def.u.sd.value = value;
    def.u.sd.slider_min = sliderMin;
    def.u.sd.slider_max = sliderMax;
    def.u.sd.valid_min = validMin;
    def.u.sd.valid_max = validMax;
    return def;
}

// A slider of 0 to 1 that may be set up to 100 (as Frequency is), and an integer one of 0 to 100
// that may be set up to 100000 (as Seed is).
const PF_ParamDef kFraction = floatSlider(0.5, 0.0f, 1.0f, 0.0f, 100.0f);
const PF_ParamDef kWhole = slider(10, 0, 100, 0, 100000);
// Slider and valid ranges match here and straddle zero, so drags, notches and sums can go negative
// without being clamped; one pixel moves 200 / 200 = 1.
const PF_ParamDef kSigned = floatSlider(0.0, -100.0f, 100.0f, -100.0f, 100.0f);

// One drag: from a starting value, a signed pixel count and the fine flag to the expected result,
// with what labelling a failing case. def binds one of the namespace-scope parameters above, which
// last for the whole run.
struct DragCase {
    const char* what;
    const PF_ParamDef& def;
    double from;
    int pixels;
    bool fine;
    double expected;
};

// Every case follows one rule: the slider's range per 200 pixels, a tenth of that when fine, then
// clamped to the valid range, with integer sliders rounded to the nearest whole. For kWhole, 7
// pixels move 100 × 7 / 200 = 3.5, so 10 becomes 13.5 and rounds to 14; fine, −40 pixels move −2,
// giving 8.
TEST(NumberFieldDrag, MovesItsSliderRangePer200PixelsAndHoldsAtTheValidRangesEnds)
{
    const DragCase cases[] = {
        {"60 pixels: 0.3 of the slider's range", kFraction, 0.5, 60, false, 0.8},
        {"fine: a tenth as far", kFraction, 0.5, 40, true, 0.52},
        {"not moved", kFraction, 0.37, 0, false, 0.37},
        {"past the slider's end, still inside the valid range", kFraction, 0.5, 1000, false, 5.5},
        {"held at the valid minimum", kFraction, 0.5, -200, false, 0.0},
        {"held at the valid maximum", kFraction, 0.5, 100000, false, 100.0},
        {"to the left into negative numbers", kSigned, 0.0, -50, false, -50.0},
        {"held at a negative valid minimum", kSigned, 0.0, -5000, true, -100.0},
        {"an integer slider takes the nearest whole number", kWhole, 10, 7, false, 14.0},
        {"an integer slider, fine", kWhole, 10, -40, true, 8.0},
        {"an integer slider held at its valid minimum", kWhole, 10, -1000, false, 0.0},
        {"an integer slider past its slider's end", kWhole, 90, 400, false, 290.0},
    };
    // The 1e-9 tolerance absorbs binary rounding, as in 0.5 + 0.3 for the first case.
    for (const DragCase& c : cases)
        EXPECT_NEAR(draggedNumber(c.def, c.from, c.pixels, c.fine), c.expected, 1e-9) << c.what;
}

struct WheelCase {
    const char* what;
    const PF_ParamDef& def;
    double from;
    int notches;
    bool fine;
    double expected;
};

// A notch is worth one pixel of drag: kFraction moves 1 / 200 = 0.005, so three notches down give
// 0.485, and fine notches 0.0005 each. kWhole's notch would be 100 / 200 = 0.5, which is raised to
// a whole step of one, so even its fine notches move by 1.
TEST(NumberFieldWheel, ANotchMovesAsFarAsAPixelsDragAndAnIntegerAtLeastByOne)
{
    const WheelCase cases[] = {
        {"a notch up", kFraction, 0.5, 1, false, 0.505},
        {"three down", kFraction, 0.5, -3, false, 0.485},
        {"fine: a tenth as far", kFraction, 0.5, 2, true, 0.501},
        {"held at the valid minimum", kFraction, 0.01, -5, false, 0.0},
        {"a negative range", kSigned, 0.0, -4, false, -4.0},
        {"an integer slider: its half step is one", kWhole, 10, 1, false, 11.0},
        {"an integer slider, fine, down", kWhole, 10, -2, true, 8.0},
        {"an integer slider held at its valid maximum", kWhole, 100000, 3, false, 100000.0},
    };
    // nudgedNumber takes a signed notch count; negative notches move down.
    for (const WheelCase& c : cases)
        EXPECT_NEAR(nudgedNumber(c.def, c.from, c.notches, c.fine), c.expected, 1e-9) << c.what;
}

// typed is what the text evaluates to before the range is applied, taken is the value after
// rounding and clamping, and clamped says whether the valid range changed it.
struct TypedCase {
    const char* text;
    const PF_ParamDef& def;
    double typed;
    double taken;
    bool clamped;
};

// The cases show rounding comes before the range check: "100000.4" rounds to 100000, inside
// kWhole's maximum, so it is not clamped, while "100000.6" rounds to 100001 and is held at 100000
// with clamped set. "25/2" gives 12.5, which rounds up to 13.
TEST(NumberFieldTyping, ANumberOrASumIsTakenRoundedForIntegersAndHeldInsideTheValidRangeSayingSo)
{
    const TypedCase cases[] = {
        {"2.5", kFraction, 2.5, 2.5, false},
        {" 2.5\t", kFraction, 2.5, 2.5, false},
        {"+3", kFraction, 3.0, 3.0, false},
        {".5", kFraction, 0.5, 0.5, false},
        {"7.", kFraction, 7.0, 7.0, false},
        {"1e1", kFraction, 10.0, 10.0, false},
        {"-0", kFraction, 0.0, 0.0, false},
        {"-1", kFraction, -1.0, 0.0, true},
        {"250", kFraction, 250.0, 100.0, true},
        {"12.6", kWhole, 12.6, 13.0, false},
        {"100000.4", kWhole, 100000.4, 100000.0, false},
        {"100000.6", kWhole, 100000.6, 100000.0, true},
        {"-7", kWhole, -7.0, 0.0, true},
        {"1e6", kWhole, 1e6, 100000.0, true},
        {"-99.5", kSigned, -99.5, -99.5, false},
        // Arithmetic, in the usual order, left to right.
        {"1+1", kSigned, 2.0, 2.0, false},
        {"2+3*4", kSigned, 14.0, 14.0, false},
        {"(2+3)*4", kSigned, 20.0, 20.0, false},
        {"10/4", kSigned, 2.5, 2.5, false},
        {"8/2/2", kSigned, 2.0, 2.0, false},
        {"8-2-2", kSigned, 4.0, 4.0, false},
        {" 1 + 2 * ( 3 - 1 ) ", kSigned, 5.0, 5.0, false},
        {"2*-3", kSigned, -6.0, -6.0, false},
        {"2--3", kSigned, 5.0, 5.0, false},
        {"-(1+2)", kSigned, -3.0, -3.0, false},
        {"1.5e1/3", kSigned, 5.0, 5.0, false},
        {"((((((((1))))))))", kSigned, 1.0, 1.0, false},
        {"6\u00d77", kSigned, 42.0, 42.0, false},       // ×
        {"9\u00f74", kSigned, 2.25, 2.25, false},       // ÷
        {"\u22122\u22123", kSigned, -5.0, -5.0, false}, // − (the minus sign)
        {"50*3", kSigned, 150.0, 100.0, true},
        {"25/2", kWhole, 12.5, 13.0, false},
    };
    for (const TypedCase& c : cases) {
        // typedNumber throws on text it refuses, so every case here must be accepted for the loop
        // to finish.
        const TypedNumber number = typedNumber(c.def, c.text);
        // Each check quotes the text, so a failure names the case it came from.
        EXPECT_DOUBLE_EQ(number.typed, c.typed) << "\"" << c.text << "\"";
        EXPECT_DOUBLE_EQ(number.taken, c.taken) << "\"" << c.text << "\"";
        EXPECT_EQ(number.clamped, c.clamped) << "\"" << c.text << "\"";
    }
}

// Every refusal is a PanelInputError whose message starts with the parameter's name and a colon
// and contains the reason; the last two cases go one past the nesting and length limits.
TEST(NumberFieldTyping, TextThatGivesNoNumberIsRefusedNamingTheParameterAndSayingWhy)
{
    // The text is a std::string because the limit cases are built at run time from the limit
    // constants.
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "no number was typed"},
        {" \t ", "no number was typed"},
        {"abc", "\"abc\" is not a number"},
        {"2,5", "\"2,5\" is not a number"},
        {"1.2.3", "is not a number"},
        {"0x10", "is not a number"},
        {"5 6", "is not a number"},
        {"+-1", "is not a number"},
        {"--2", "is not a number"},
        {"+", "is not a number"},
        {"nan", "is not a number"},
        {"-inf", "is not a number"},
        {"1e", "is not a number"},
        {"1+1x", "\"1+1x\" is not a number"},
        {"2**3", "is not a number"},
        {"(1+2", "is not a number"},
        {"1+2)", "is not a number"},
        {"()", "is not a number"},
        {"2*", "is not a number"},
        {"1/0", "\"1/0\" divides by zero"},
        {"1/(2-2)", "divides by zero"},
        {"0\u00f70", "divides by zero"},
        {"1e999", "\"1e999\" is beyond the numbers a field can hold"},
        {"1e308*10", "is beyond the numbers a field can hold"},
        {"-1e308-1e308", "is beyond the numbers a field can hold"},
        {std::string(kMaxNumberTextNesting + 1, '(') + "1" + std::string(kMaxNumberTextNesting + 1, ')'),
         "nests parentheses more than 32 deep"},
        {std::string(kMaxNumberTextLength + 1, '1'), "the text is longer than 256 characters"},
    };
    for (const auto& c : cases) {
        try {
            // Only PanelInputError is caught below; any other exception escapes the loop and fails
            // the test.
            typedNumber(kFraction, c.text);
            ADD_FAILURE() << "\"" << c.text << "\" was taken";
        } catch (const PanelInputError& error) {
            const std::string message = error.what();
            // rfind from position 0 can only match at the start, so this checks a prefix.
            EXPECT_EQ(message.rfind("Frequency: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << "\"" << c.text << "\": " << message;
        }
    }
}

// The longest text read is read to its end, and the deepest nesting taken.
TEST(NumberFieldTyping, TheLongestTextAndTheDeepestNestingAreRead)
{
    // Grows "1+1+…" two characters at a time while it still fits under the limit; it starts odd
    // and stays odd, so it ends one short of an even limit, as the assertion requires.
    std::string sum = "1";
    while (sum.size() + 2 <= kMaxNumberTextLength)
        sum += "+1";
    ASSERT_EQ(sum.size(), kMaxNumberTextLength - 1);
    // One trailing space brings the text to exactly the limit, showing the limit itself is read.
    // The sum has (length + 1) / 2 ones: with a limit of 8, "1+1+1+1" is 7 long and sums to 4,
    // that is 8 / 2.
    EXPECT_DOUBLE_EQ(typedNumber(kSigned, sum + " ").typed, static_cast<double>(kMaxNumberTextLength / 2));
    // Exactly the allowed depth, around a unary minus, must still be read.
    const std::string nested = std::string(kMaxNumberTextNesting, '(') + "-2" + std::string(kMaxNumberTextNesting, ')');
    EXPECT_DOUBLE_EQ(typedNumber(kSigned, nested).typed, -2.0);
}

// In a locale that writes decimals with a comma, the point is still the decimal point.
TEST(NumberFieldTyping, ThePointIsTheDecimalPointInEveryLocale)
{
    // The name is copied into a string because the pointer setlocale returns can be overwritten by
    // later calls.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // Two common spellings of a German UTF-8 locale are tried; the second only when the first
    // fails.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    // Sets the C++ global locale to the same one, so reading through either C or C++ locale
    // facilities would see a comma decimal; the previous global is kept for restoring.
    const std::locale global = std::locale::global(std::locale(std::setlocale(LC_ALL, nullptr)));
    EXPECT_DOUBLE_EQ(typedNumber(kFraction, "2.5").typed, 2.5);
    EXPECT_DOUBLE_EQ(typedNumber(kFraction, "1.5*2").typed, 3.0);
    // The comma form, which this locale would read as 2.5, is still refused.
    EXPECT_THROW(typedNumber(kFraction, "2,5"), PanelInputError);
    // The EXPECT checks above record failures without returning, so a failed check still reaches
    // these restores.
    std::locale::global(global);
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
} // namespace vorlane::sim::test
