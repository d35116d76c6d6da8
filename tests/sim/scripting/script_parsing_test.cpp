// Scripts are checked whole before any step runs; the message names the step and the field.
#include "script.h"

#include <gtest/gtest.h>

namespace vorlane::sim {
namespace {

// Returns the message of the ScriptError that parseScript throws, or an empty string when the
// script is accepted. Callers search this string for an expected piece of text, so a script that
// should have been refused fails their check, because no non-empty text is found in "". Exceptions
// of any other type are not caught here and reach the test itself.
std::string refusal(const std::string& text)
{
    try {
        // The parsed Script is thrown away; only whether parsing throws matters.
        parseScript(text);
    } catch (const ScriptError& error) {
        return error.what();
    }
    return {};
}

TEST(ScriptParsing, AcceptsEveryStepWithItsFields)
{
    // One script holds every kind of step, so steps[i] below is the i-th entry in the order
    // written, counting from 0.
    const Script script = parseScript(R"({"layer": {"width": 64, "height": 32}, "fps": 24, "steps": [
        {"do": "apply"}, {"do": "about"}, {"do": "command", "selector": 11}, {"do": "setdown"},
        {"do": "set", "index": 4, "value": true}, {"do": "set", "index": 7, "value": [255, 1, 2, 3]},
        {"do": "set", "index": 2, "value": 12.5}, {"do": "time", "seconds": -1.5},
        {"do": "click", "x": 200, "y": 90, "clicks": 2, "area": "title", "last": true},
        {"do": "drag", "x": 1, "y": 2, "last": false}, {"do": "cursor", "x": 3, "y": 4},
        {"do": "draw", "area": "control", "out": "pics/control.png"}, {"do": "picker", "answer": [1, 0, 0.5, 1]},
        {"do": "picker", "answer": null}, {"do": "render", "out": "f.png"}, {"do": "flatten"}, {"do": "reload"},
        {"do": "fail", "call": "PF Handle Suite/host_new_handle", "nth": 2, "code": 4},
        {"do": "refuse", "suite": "PF ANSI Suite", "version": 1}, {"do": "dump"}]})");
    EXPECT_EQ(script.layerWidth, 64);
    // The integer 24 in the JSON is compared as a double, so fps is held as a floating-point
    // number.
    EXPECT_EQ(script.fps, 24.0);
    // ASSERT rather than EXPECT, so a step list that is too short stops the test before steps[17]
    // below reads past its end.
    ASSERT_EQ(script.steps.size(), 20u);
    EXPECT_EQ(script.steps[4].value.kind, ParamValue::Kind::Boolean);
    // In the four-entry colour [255, 1, 2, 3], the fourth entry lands in blue.
    EXPECT_EQ(script.steps[5].value.colour.blue, 3);
    EXPECT_EQ(script.steps[8].clicks, 2);
    EXPECT_EQ(script.steps[8].area, "title");
    EXPECT_TRUE(script.steps[8].last);
    EXPECT_EQ(script.steps[10].area, "control");
    // The picker answer [1, 0, 0.5, 1] is read in the same order as the colour, so its third entry
    // is green. EXPECT_FLOAT_EQ is used because the fields are compared as float.
    EXPECT_FLOAT_EQ(script.steps[12].answer->green, 0.5f);
    // An explicit null answer is accepted and leaves the optional empty; it is not refused.
    EXPECT_FALSE(script.steps[13].answer.has_value());
    EXPECT_EQ(script.steps[17].nth, 2);
}

TEST(ScriptParsing, ThePanelsOwnControlsAreStepsWithTheirFields)
{
    const Script script = parseScript(R"({"steps": [
        {"do": "slide", "index": 1, "pixels": -40, "fine": true}, {"do": "slide", "index": 3, "pixels": 7},
        {"do": "type", "index": 2, "text": "62.5"}, {"do": "toggle", "index": 4},
        {"do": "reset", "index": 3}, {"do": "reset"}, {"do": "wheel", "index": 2, "notches": -3, "fine": true}]})");
    ASSERT_EQ(script.steps.size(), 7u);
    EXPECT_EQ(script.steps[0].pixels, -40);
    EXPECT_TRUE(script.steps[0].fine);
    // "fine" may be left out, and it then reads as false.
    EXPECT_FALSE(script.steps[1].fine);
    EXPECT_EQ(script.steps[2].text, "62.5");
    EXPECT_EQ(script.steps[3].index, 4);
    EXPECT_EQ(script.steps[4].index, 3);
    // An explicit index of 0 is refused later in this file, so 0 here can only come from a reset
    // step written without an index.
    EXPECT_EQ(script.steps[5].index, 0) << "Reset of every parameter";
    EXPECT_EQ(script.steps[6].index, 2);
    EXPECT_EQ(script.steps[6].notches, -3);
    EXPECT_TRUE(script.steps[6].fine);
}

TEST(ScriptParsing, TheHostsWholeTimeRangeIsAccepted)
{
    // These are both ends of the range the host can count; 71582.789 and anything beyond it is
    // refused in NumbersAndNamesMeanWhatTheySay.
    const Script script = parseScript(R"({"steps": [{"do": "time", "seconds": 71582.788},
        {"do": "time", "seconds": -71582.788}]})");
    ASSERT_EQ(script.steps.size(), 2u);
    // The test uses exact equality because the boundary values are stored as written, neither
    // clamped nor rounded.
    EXPECT_EQ(script.steps[0].seconds, 71582.788);
    EXPECT_EQ(script.steps[1].seconds, -71582.788);
}

TEST(ScriptParsing, RefusesMalformedScriptsNamingStepAndField)
{
    // A 5000-character name is far past the hundred-character quoting limit. quoted is what a
    // message should show in its place: the first 100 characters, followed by the three-byte
    // ellipsis that excerpt appends.
    const std::string name(5000, 'n');
    const std::string quoted = std::string(100, 'n') + "\xE2\x80\xA6";
    // Each case pairs a script with text its refusal message must contain. Several cases expect
    // the step number, the step kind and the field together, for example step 1 ("set") for the
    // second step.
    const struct {
        std::string script;
        std::string mentions;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "JSON object"},
        {R"({"layer": {"width": 4, "height": 4}})", "\"steps\""},
        {R"({"steps": {}})", "\"steps\""},
        {R"({"steps": [], "colour": 1})", "\"colour\""},
        {R"({"steps": [{"do": "jump"}]})", "step 0: field \"do\" names an unknown step \"jump\""},
        {R"({"steps": [{"x": 1}]})", "step 0: field \"do\""},
        {R"({"steps": [{"do": "apply"}, {"do": "set", "value": 3}]})", "step 1 (\"set\"): field \"index\" is missing"},
        {R"({"steps": [{"do": "set", "index": 106, "value": 3}]})",
         "field \"index\" must be a whole number from 1 to 105"},
        {R"({"steps": [{"do": "set", "index": 0, "value": 3}]})", "field \"index\""},
        {R"({"steps": [{"do": "set", "index": 2, "value": "high"}]})", "field \"value\""},
        {R"({"steps": [{"do": "set", "index": 7, "value": [1, 2, 3]}]})", "field \"value\""},
        {R"({"steps": [{"do": "set", "index": 7, "value": [1, 2, 3, 300]}]})", "field \"value\""},
        {R"({"steps": [{"do": "time"}]})", "field \"seconds\" is missing"},
        {R"({"steps": [{"do": "time", "seconds": "soon"}]})", "field \"seconds\""},
        {R"({"steps": [{"do": "click", "x": 1}]})", "field \"y\" is missing"},
        {R"({"steps": [{"do": "click", "x": 1, "y": 2, "area": "left"}]})", "field \"area\""},
        {R"({"steps": [{"do": "click", "x": 1.5, "y": 2}]})", "field \"x\""},
        {R"({"steps": [{"do": "drag", "x": 1, "y": 2, "last": "yes"}]})", "field \"last\""},
        {R"({"steps": [{"do": "render", "out": "/etc/passwd"}]})", "field \"out\""},
        {R"({"steps": [{"do": "draw", "out": "../up.png"}]})", "field \"out\""},
        {R"({"steps": [{"do": "picker", "answer": [1, 2, 3, 4]}]})", "field \"answer\""},
        {R"({"steps": [{"do": "fail", "nth": 1, "code": 4}]})", "field \"call\" is missing"},
        {R"({"steps": [{"do": "refuse", "suite": "PF ANSI Suite"}]})", "field \"version\" is missing"},
        {R"({"steps": [{"do": "apply", "index": 3}]})", "field \"index\" is not a field of this step"},
        {R"({"steps": [{"do": "slide", "index": 1}]})", "step 0 (\"slide\"): field \"pixels\" is missing"},
        {R"({"steps": [{"do": "slide", "index": 1, "pixels": 2.5}]})", "field \"pixels\" must be a whole number"},
        {R"({"steps": [{"do": "slide", "index": 1, "pixels": 2, "fine": 1}]})", "field \"fine\" must be true or false"},
        {R"({"steps": [{"do": "slide", "pixels": 2}]})", "field \"index\" is missing"},
        {R"({"steps": [{"do": "slide", "index": 1, "x": 2}]})", "field \"x\" is not a field of this step"},
        {R"({"steps": [{"do": "wheel", "index": 1}]})", "step 0 (\"wheel\"): field \"notches\" is missing"},
        {R"({"steps": [{"do": "wheel", "index": 1, "notches": 0.5}]})", "field \"notches\" must be a whole number"},
        {R"({"steps": [{"do": "wheel", "index": 1, "notches": 1, "pixels": 2}]})", "\"pixels\" is not a field"},
        {R"({"steps": [{"do": "type", "index": 1}]})", "step 0 (\"type\"): field \"text\" is missing"},
        {R"({"steps": [{"do": "type", "index": 1, "text": 2.5}]})", "field \"text\" must be a string"},
        {R"({"steps": [{"do": "toggle"}]})", "step 0 (\"toggle\"): field \"index\" is missing"},
        {R"({"steps": [{"do": "toggle", "index": 4, "value": true}]})", "field \"value\" is not a field"},
        {R"({"steps": [{"do": "reset", "index": 0}]})", "field \"index\" must be a whole number from 1 to 105"},
        {R"({"layer": {"image": "/tmp/x.png"}, "steps": []})", "\"image\""},
        {R"({"layer": {"width": 0, "height": 4}, "steps": []})", "\"width\""},
        {R"({"layer": {"width": 99999, "height": 4}, "steps": []})", "\"width\""},
        {R"({"fps": 0, "steps": []})", "\"fps\""},
        {R"({"fps": 2e999, "steps": []})", "the script holds a number too large to read (at line 1, column 13)"},
        {R"({"layer": {"width": 16385, "height": 4}, "steps": []})",
         "\"width\" must be a whole number from 1 to 16384"},
        {R"({"layer": {"width": 16384, "height": 16384}, "steps": []})", "\"layer\" must be at most 67108864 pixels"},
        // What the file holds is quoted up to a hundred characters.
        {R"({"steps": [], ")" + name + R"(": 1})", "\"" + quoted + "\" is not a field of a script"},
        {R"({"steps": [{"do": ")" + name + R"("}]})", "names an unknown step \"" + quoted + "\""},
        {R"({"steps": [{"do": "apply", ")" + name + R"(": 1}]})", "field \"" + quoted + "\" is not a field"},
        {R"({"steps": [{"do": "fail", "call": ")" + name + R"(", "code": 4}]})",
         "names no host call that can be made to fail: \"" + quoted + "\""},
        {R"({"steps": [{"do": "refuse", "suite": ")" + name + R"(", "version": 1}]})",
         "names no suite the host has: \"" + quoted + "\""},
    };
    // Each case is parsed on its own, so one unexpected acceptance does not stop the remaining
    // cases from being checked.
    for (const auto& c : cases) {
        const std::string message = refusal(c.script);
        // substr(0, 300) keeps the failure output readable for the cases that embed the
        // 5000-character name.
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.script.substr(0, 300) << "\n  gave: " << message;
        // Even the cases with a 5000-character name must give messages under 500 bytes. That holds
        // only if the name is excerpted rather than echoed in full.
        EXPECT_LT(message.size(), 500u) << "a message quotes little of the file";
    }
}

// The largest layer a script may make is the largest every other way in takes.
TEST(ScriptParsing, TheLargestLayerIsTheHostsLargest)
{
    // 16384 × 4096 = 67108864 pixels, exactly the cap named when a 16384 × 16384 layer is refused.
    // Both the widest allowed width and the pixel cap are reached here without a refusal.
    const Script script = parseScript(R"({"layer": {"width": 16384, "height": 4096}, "steps": []})");
    EXPECT_EQ(script.layerWidth, 16384);
    EXPECT_EQ(script.layerHeight, 4096);
}

TEST(ScriptParsing, NumbersAndNamesMeanWhatTheySay)
{
    const struct {
        const char* script;
        const char* mentions;
    } cases[] = {
        // Integers beyond int64_t read as unsigned and must not wrap round to small numbers.
        {R"({"steps": [{"do": "click", "x": 18446744073709551516, "y": 2}]})", "field \"x\" must be a whole number"},
        {R"({"steps": [{"do": "set", "index": 18446744073709551615, "value": 1}]})", "field \"index\""},
        {R"({"steps": [{"do": "fail", "call": "add_param", "code": 18446744073709551615}]})", "field \"code\""},
        {R"({"layer": {"width": 18446744073709551615, "height": 4}, "steps": []})", "\"width\""},
        {R"({"steps": [{"do": "set", "index": 7, "value": [255, 18446744073709551615, 0, 0]}]})", "field \"value\""},
        // Times the host cannot count would be clamped.
        {R"({"steps": [{"do": "time", "seconds": 1e6}]})", "field \"seconds\" must be a time the host can count, "
                                                           "from -71582.788 to 71582.788 seconds"},
        {R"({"steps": [{"do": "time", "seconds": 71582.789}]})", "field \"seconds\""},
        {R"({"steps": [{"do": "time", "seconds": -1e308}]})", "field \"seconds\""},
        // Calls and suites the host does not have would never fire.
        {R"({"steps": [{"do": "fail", "call": "PF Handle Suite/host_new_handel", "code": 4}]})",
         "names no host call that can be made to fail: \"PF Handle Suite/host_new_handel\" (these can: PF Handle "
         "Suite/host_get_handle_size, PF Handle Suite/host_lock_handle, PF Handle Suite/host_new_handle)"},
        {R"({"steps": [{"do": "fail", "call": "PF Handle Suite/host_dispose_handle", "code": 4}]})",
         "names no host call that can be made to fail"},
        {R"({"steps": [{"do": "fail", "call": "add_parm", "code": 4}]})", "(these can: add_param, ansi.sprintf"},
        {R"({"steps": [{"do": "refuse", "suite": "PF Iterate8 Suit", "version": 1}]})",
         "field \"suite\" names no suite the host has: \"PF Iterate8 Suit\""},
        {R"({"steps": [{"do": "refuse", "suite": "PF Iterate8 Suite", "version": 2}]})",
         "field \"version\" must be a version of \"PF Iterate8 Suite\" the host has (1)"},
    };
    for (const auto& c : cases) {
        const std::string message = refusal(c.script);
        // These scripts are short, so the whole script is printed on failure instead of its first
        // 300 characters.
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.script << "\n  gave: " << message;
    }
}

TEST(ScriptParsing, PathsMustStayInsideTheirFolder)
{
    // Each path is paired with whether isContainedPath should accept it.
    const struct {
        const char* path;
        bool contained;
    } cases[] = {{"a.png", true},     {"out/b.png", true}, {"./c.png", true},       {"", false},
                 {"/abs.png", false}, {"../x.png", false}, {"a/../../x.png", false}};
    // "a/../../x.png" is refused because a/.. returns to the folder and the second .. then leaves
    // it. The empty path is refused too, while a leading ./ stays inside the folder.
    for (const auto& c : cases)
        EXPECT_EQ(isContainedPath(c.path), c.contained) << c.path;
}

} // namespace
} // namespace vorlane::sim
