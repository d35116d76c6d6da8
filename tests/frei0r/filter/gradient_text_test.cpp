// The gradient's text: read the same in every locale, bad text answered with the default or with
// sorted and clamped stops, and written back in its shortest form.
#include "gradient_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace vorlane::frei0r {
namespace {

// One gradient text, whether the reader can use it, the stops written back as text, and part of
// the expected message.
struct TextCase {
    const char* name;
    std::string text;
    bool usable;
    std::string readAs;  // the stops read, written back as text
    const char* problem; // a part of the message, or "" for none
};

// Joins the copies with single spaces, with no space at either end.
std::string repeated(const std::string& stop, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += (i > 0 ? " " : "") + stop;
    return text;
}

// TiesKeepTheirOrder requires a stable sort. ThirtyThreeStops keeps only the first 32. Huge is one
// character over kLongestGradientText.
const TextCase kCases[] = {
    {"TwoStops", "0000ff/100/0 ff0000/100/1", true, "0000ff/100/0 ff0000/100/1", ""},
    {"Empty", "", true, "", ""},
    {"UpperCaseHashAndTabs", "\t#00FF7f/50.5/0.25\n  FFFFFF/0/.75 ", true, "00ff7f/50.5/0.25 ffffff/0/0.75", ""},
    {"FractionsKeptExactly", "102030/33.333333333333336/0.1", true, "102030/33.333333333333336/0.1", ""},
    {"Unsorted", "ff0000/100/1 00ff00/100/0.5 0000ff/100/0", true, "0000ff/100/0 00ff00/100/0.5 ff0000/100/1",
     "sorted by position"},
    {"TiesKeepTheirOrder", "ff0000/100/0.5 00ff00/100/0.5 0000ff/100/0", true,
     "0000ff/100/0 ff0000/100/0.5 00ff00/100/0.5", "sorted"},
    {"PositionsClamped", "000000/100/-0.5 ffffff/100/7", true, "000000/100/0 ffffff/100/1", "positions outside 0..1"},
    {"OpacityClamped", "000000/-3/0 ffffff/250/1", true, "000000/0/0 ffffff/100/1", "opacities outside 0..100"},
    {"ThirtyThreeStops", repeated("808080/100/0.5", 33), true, repeated("808080/100/0.5", 32), "the first 32 are used"},
    {"CommaDecimal", "0000ff/100/0 ff0000/100/0,5", false, "", "stop 2 \"ff0000/100/0,5\""},
    {"MissingField", "0000ff/100", false, "", "is not RRGGBB/opacity/position"},
    {"FiveHexDigits", "0000f/100/0", false, "", "stop 1"},
    {"NotHex", "0000fg/100/0", false, "", "stop 1"},
    {"TrailingGarbage", "0000ff/100/0x", false, "", "stop 1"},
    {"ExtraField", "0000ff/100/0/1", false, "", "stop 1"},
    {"NotANumber", "0000ff/nan/0", false, "", "stop 1"},
    {"Infinite", "0000ff/100/inf", false, "", "stop 1"},
    {"PlusSign", "0000ff/+100/0", false, "", "stop 1"},
    {"Control", "0000ff/100/0 \x01", false, "", "stop 2"},
    {"NonAscii", "0000ff/100/0 ffé000/100/1", false, "", "stop 2"},
    {"Huge", std::string(kLongestGradientText + 1, '0'), false, "", "longer than 4096 characters"},
};

class GradientText : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The name is copied because std::setlocale returns a pointer that a later call may
        // overwrite.
        before = std::setlocale(LC_ALL, nullptr);
        // std::setlocale returns null when the locale cannot be set, and the test then fails
        // instead of running in the wrong locale.
        if (std::setlocale(LC_ALL, GetParam()) == nullptr)
            FAIL() << "the locale " << GetParam() << " is not installed (the set-up generates it)";
    }
    // The saved locale is restored so that later tests do not run under this one.
    void TearDown() override { std::setlocale(LC_ALL, before.c_str()); }

private:
    std::string before;
};

TEST_P(GradientText, ReadsEveryCaseAsItsPlainMeaning)
{
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const GradientReading reading = readGradientText(c.text);
        EXPECT_EQ(reading.usable, c.usable);
        EXPECT_EQ(gradientText(reading.stops), c.readAs);
        // An empty expected problem means no message at all.
        if (*c.problem == '\0')
            EXPECT_EQ(reading.problem, "");
        else
            EXPECT_NE(reading.problem.find(c.problem), std::string::npos) << reading.problem;
        // Every text the reader cannot use must say that the default gradient takes its place.
        if (!c.usable)
            EXPECT_NE(reading.problem.find("the default gradient is used"), std::string::npos) << reading.problem;
    }
}

TEST_P(GradientText, WrittenTextReadsBackToTheSameStops)
{
    // A position of 1/3 checks that the shortest written form still reads back as exactly the same
    // double.
    const std::vector<sim::StreamStop> stops = {
        {{255, 1, 2, 3}, 12.5, 0.0}, {{255, 254, 253, 252}, 100.0, 1.0 / 3.0}, {{255, 0, 0, 0}, 0.0, 1.0}};
    const GradientReading reading = readGradientText(gradientText(stops));
    ASSERT_TRUE(reading.usable);
    ASSERT_EQ(reading.stops.size(), stops.size());
    for (size_t i = 0; i < stops.size(); ++i) {
        EXPECT_EQ(reading.stops[i].colour.red, stops[i].colour.red);
        EXPECT_EQ(reading.stops[i].colour.blue, stops[i].colour.blue);
        EXPECT_EQ(reading.stops[i].opacity, stops[i].opacity);
        EXPECT_EQ(reading.stops[i].position, stops[i].position);
    }
}

// Editors built on Qt switch the process to the user's locale, where the decimal mark may be a comma.
INSTANTIATE_TEST_SUITE_P(InLocale, GradientText, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) { return info.index == 0 ? "C" : "DecimalComma"; });

} // namespace
} // namespace vorlane::frei0r
