// Projects and scripts are read in time linear in their size whatever their shape: hostile shapes
// at two sizes, the larger taking at most about the ratio of their sizes times the smaller (three
// times that: a larger file's memory is slower to reach, and the machine is shared), or no longer
// than the smaller where a bound refuses both early. A parse whose time grew with the square of the
// size took over twenty times as long for the larger.
#include "project_file.h"
#include "script.h"
#include "sim_fixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>

namespace vorlane::sim::test {
namespace {

// The unit repeated, comma-separated, to about this many bytes, between open and close.
std::string repeated(const std::string& unit, size_t bytes, const std::string& open, const char* close)
{
    std::string text = open + unit;
    while (text.size() + unit.size() + 1 < bytes)
        text += "," + unit;
    return text + close;
}

// An object of this many bytes or so whose members hold the value, under keys numbered from 0 and
// padded to this length. (Keys that share a long beginning cost the object's ordered map a
// comparison of that length at each of a logarithm's steps: more than linear, if little.)
std::string members(const std::string& value, size_t padding, size_t bytes)
{
    const std::string pad(padding, 'k');
    std::string text = "{";
    for (size_t i = 0; text.size() < bytes; ++i)
        text += (i > 0 ? ",\"" : "\"") + std::to_string(i) + pad + "\":" + value;
    return text + "}";
}

// A script whose "fps" is the value: read whole, then refused.
std::string scriptWithFps(const std::string& value)
{
    return "{\"fps\": " + value + ", \"steps\": []}";
}

struct Shape {
    const char* name;
    bool project;                                  // read as a project (else as a script)
    std::function<std::string(size_t bytes)> text; // a whole script, or a project's "effect_version"
    const char* refusal;                           // what the message says; nullptr: read
    bool refusedEarly;                             // refused at a bound before the rest is read: its time does not grow
};

void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.name;
}

class InputShapes : public ::testing::TestWithParam<Shape> {
protected:
    // Seconds for one reading.
    double secondsToRead(const std::string& text)
    {
        const auto started = std::chrono::steady_clock::now();
        read(text);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    void read(const std::string& text)
    {
        const Shape& shape = GetParam();
        std::string message;
        try {
            if (shape.project) {
                openProjectText(*host, text);
                host->removeInstance(*host->instances().front());
            } else {
                parseScript(text);
            }
        } catch (const std::exception& error) {
            message = error.what();
        }
        if (shape.refusal == nullptr)
            EXPECT_EQ(message, "");
        else
            EXPECT_NE(message.find(shape.refusal), std::string::npos) << message.substr(0, 200);
    }

    // The file of the shape at about this many bytes.
    std::string file(size_t bytes)
    {
        const Shape& shape = GetParam();
        if (!shape.project)
            return shape.text(bytes);
        const std::string marker = "\"the shape\"";
        const size_t at = project.find(marker);
        return project.substr(0, at) + shape.text(bytes) + project.substr(at + marker.size());
    }

    std::unique_ptr<Host> host = loadHost();
    const std::string project = [this] {
        nlohmann::json good = nlohmann::json::parse(projectJson(applyOk(*host)));
        host->removeInstance(*host->instances().front());
        good["effect_version"] = "the shape";
        return good.dump();
    }();
};

TEST_P(InputShapes, TheLargerFileTakesAtMostAboutItsShareOfTime)
{
    constexpr size_t kSmaller = 256u << 10;
    constexpr size_t kRatio = 4;
    const std::string smaller = file(kSmaller);
    const std::string larger = file(kSmaller * kRatio);
    // The least of five readings each, taken in turn, is the least disturbed by other work.
    double smallerSeconds = 1e9, largerSeconds = 1e9;
    for (int i = 0; i < 5; ++i) {
        smallerSeconds = std::min(smallerSeconds, secondsToRead(smaller));
        largerSeconds = std::min(largerSeconds, secondsToRead(larger));
    }
    const double growth = GetParam().refusedEarly ? 1.0 : static_cast<double>(larger.size()) / smaller.size();
    EXPECT_LE(largerSeconds, 3.0 * growth * smallerSeconds)
        << smaller.size() << " bytes in " << smallerSeconds << " s, " << larger.size() << " bytes in " << largerSeconds
        << " s";
}

// As JSON readers commonly do, and as this host always has: of an object's members of one name the
// last counts, the earlier ones read and dropped.
TEST(InputFile, OfMembersOfOneNameTheLastIsKept)
{
    const Script script = parseScript(R"({"fps": 1000, "steps": [{"do": "jump"}], "fps": 24,
        "steps": [{"do": "apply", "do": "setdown"}]})");
    EXPECT_EQ(script.fps, 24.0);
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].kind, "setdown");
}

// Each shape, up to a mebibyte, is read whole as a script's "fps" and then refused.
const char* const kNotARate = "\"fps\" must be a number";

INSTANTIATE_TEST_SUITE_P(
    HostileShapes, InputShapes,
    ::testing::Values(
        Shape{"ArrayOfEmptyObjects", false, [](size_t n) { return scriptWithFps(repeated("{}", n, "[", "]")); },
              kNotARate, false},
        Shape{"ArrayOfEmptyArrays", false, [](size_t n) { return scriptWithFps(repeated("[]", n, "[", "]")); },
              kNotARate, false},
        Shape{"ObjectOfEmptyObjects", false, [](size_t n) { return scriptWithFps(members("{}", 0, n)); }, kNotARate,
              false},
        Shape{"ObjectOfEmptyArrays", false, [](size_t n) { return scriptWithFps(members("[]", 0, n)); }, kNotARate,
              false},
        Shape{"TinyStrings", false, [](size_t n) { return scriptWithFps(repeated("\"a\"", n, "[", "]")); }, kNotARate,
              false},
        Shape{"LongKeys", false, [](size_t n) { return scriptWithFps(members("0", 1000, n)); }, kNotARate, false},
        Shape{
            "DeepButAllowedNesting", false,
            [](size_t n) { return scriptWithFps(repeated(std::string(62, '[') + std::string(62, ']'), n, "[", "]")); },
            kNotARate, false},
        Shape{"DuplicateKeys", false, [](size_t n) { return scriptWithFps(repeated("\"k\":{}", n, "{", "}")); },
              kNotARate, false},
        Shape{"ManySteps", false, [](size_t n) { return repeated("{\"do\":\"apply\"}", n / 4, "{\"steps\":[", "]}"); },
              nullptr, false},
        Shape{"TooManySteps", false, [](size_t n) { return repeated("0", n, "{\"steps\":[", "]}"); },
              "the script has more than 100000 steps", true},
        Shape{"ProjectOfTooManyValues", true, [](size_t n) { return repeated("0", n, "[", "]"); },
              "it holds more than 100000 values", true}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vorlane::sim::test
