// The rules of the panel's number fields: where a drag takes a number, what typed text gives one,
// both held inside the parameter's valid range.
#include "panel/panel_fields.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace vorlane::sim::test {
namespace {

PF_ParamDef floatSlider(double value, float sliderMin, float sliderMax, float validMin, float validMax)
{
    PF_ParamDef def{};
    def.param_type = PF_Param_FLOAT_SLIDER;
    def.u.fs_d.value = value;
    def.u.fs_d.slider_min = sliderMin;
    def.u.fs_d.slider_max = sliderMax;
    def.u.fs_d.valid_min = validMin;
    def.u.fs_d.valid_max = validMax;
    return def;
}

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
const PF_ParamDef kSigned = floatSlider(0.0, -100.0f, 100.0f, -100.0f, 100.0f);

struct DragCase {
    const char* what;
    const PF_ParamDef& def;
    double from;
    int pixels;
    bool fine;
    double expected;
};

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
    for (const DragCase& c : cases)
        EXPECT_NEAR(draggedNumber(c.def, c.from, c.pixels, c.fine), c.expected, 1e-9) << c.what;
}

struct TypedCase {
    const char* text;
    const PF_ParamDef& def;
    double expected;
};

TEST(NumberFieldTyping, ADecimalNumberIsTakenRoundedForIntegersAndHeldInsideTheValidRange)
{
    const TypedCase cases[] = {
        {"2.5", kFraction, 2.5},   {" 2.5\t", kFraction, 2.5}, {"+3", kFraction, 3.0}, {".5", kFraction, 0.5},
        {"7.", kFraction, 7.0},    {"1e1", kFraction, 10.0},   {"-1", kFraction, 0.0}, {"250", kFraction, 100.0},
        {"-0", kFraction, 0.0},    {"12.6", kWhole, 13.0},     {"-7", kWhole, 0.0},    {"1e6", kWhole, 100000.0},
        {"-99.5", kSigned, -99.5},
    };
    for (const TypedCase& c : cases)
        EXPECT_DOUBLE_EQ(typedNumber(c.def, c.text), c.expected) << "\"" << c.text << "\"";
}

TEST(NumberFieldTyping, TextThatIsNoNumberIsRefusedSayingWhy)
{
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "no number was typed"},        {" \t ", "no number was typed"},
        {"abc", "\"abc\" is not a number"}, {"2,5", "\"2,5\" is not a number"},
        {"1.2.3", "is not a number"},       {"0x10", "is not a number"},
        {"5 6", "is not a number"},         {"+-1", "is not a number"},
        {"+", "is not a number"},           {"nan", "is not a number"},
        {"-inf", "is not a number"},        {"1e999", "\"1e999\" is beyond the numbers a field can hold"},
    };
    for (const auto& c : cases) {
        try {
            typedNumber(kFraction, c.text);
            ADD_FAILURE() << "\"" << c.text << "\" was taken";
        } catch (const PanelInputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos)
                << "\"" << c.text << "\": " << error.what();
        }
    }
}

// In a locale that writes decimals with a comma, the point is still the decimal point.
TEST(NumberFieldTyping, ThePointIsTheDecimalPointInEveryLocale)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no German locale on this machine";
    const std::locale global = std::locale::global(std::locale(std::setlocale(LC_ALL, nullptr)));
    EXPECT_DOUBLE_EQ(typedNumber(kFraction, "2.5"), 2.5);
    EXPECT_THROW(typedNumber(kFraction, "2,5"), PanelInputError);
    std::locale::global(global);
    std::setlocale(LC_ALL, before.c_str());
}

} // namespace
} // namespace vorlane::sim::test
