/*
 * Turns a script's JSON text into a Script and checks every step and field before anything runs.
 * parseInputJson first caps the total number of JSON values and the length of "steps". The
 * top-level fields are read next: "layer" goes to parseLayer, "fps" is range-checked, and any
 * other name is refused. Each step is an object whose "do" picks a parser from stepParsers. That
 * parser first restricts the step's fields with StepReader::allowOnly, then reads each field
 * through StepReader, whose refuse throws a ScriptError naming the step index, its kind and the
 * field.
 */
#include "script.h"

#include "files/input_limits.h"
#include "input_file.h"
#include "media/png_file.h"
#include "model/host_call.h"
#include "model/instance.h"
#include "param_json.h"
#include "suites/suite_tables.h"
#include "utf8_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace vorlane::sim {

namespace {

using Json = nlohmann::json;

// Upper bound on the length of "steps"; it is also the base of kMaxScriptValues below.
constexpr size_t kMaxSteps = 100000;
// The most JSON values a script holds: ten a step, where the largest step holds eight (a colour set).
constexpr size_t kMaxScriptValues = 10 * kMaxSteps;
// Highest parameter index a set, slide, wheel, type, toggle or reset step may name.
constexpr int kMaxParamIndex = 105;
// Bound, in both signs, for x, y and slide pixels.
constexpr int kMaxCoordinate = 100000;
// Bound, in both signs, for wheel notches.
constexpr int kMaxNotches = 100000;

// The suites a host offers; every host registers the same.
const SuiteRegistry& hostSuites()
{
    // Built on the first call only; the comma expression runs registerHostSuites once, inside a
    // function-local static initializer, before the registry is first returned.
    static SuiteRegistry registry;
    static const bool registered = (registerHostSuites(registry), true);
    (void)registered;
    return registry;
}

// Formats seconds with three decimals for error messages, e.g. 2.5 becomes "2.500".
std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

// For a misspelt call: the calls of the same suite (or the callbacks), to choose from.
std::string callsLike(const std::string& name)
{
    // The prefix runs up to and including the first slash. For "Suite/call" only failable calls
    // starting with "Suite/" are listed. A name without a slash lists only the calls that have no
    // slash.
    const size_t slash = name.find('/');
    const std::string prefix = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    std::string like;
    for (const std::string& call : failableHostCalls())
        if (prefix.empty() ? call.find('/') == std::string::npos : call.rfind(prefix, 0) == 0)
            like += (like.empty() ? "" : ", ") + call;
    // Returns an empty string when nothing matches, so the refusal message then carries no hint.
    return like.empty() ? "" : " (these can: " + like + ")";
}

// Reads one step object for its parser. It holds a reference to the JSON, so it must not outlive
// the parsed root. parseScript fills kind before any parser runs, so every refusal names the
// step's kind.
class StepReader {
public:
    StepReader(const Json& step, size_t position) : step(step), where("step " + std::to_string(position)) {}

    // Produces messages such as: step 3 ("slide"): field "pixels" must be a whole number from
    // -100000 to 100000.
    [[noreturn]] void refuse(const std::string& field, const std::string& why) const
    {
        throw ScriptError(where + " (\"" + kind + "\"): field \"" + field + "\" " + why);
    }

    const Json* find(const char* field) const
    {
        const auto it = step.find(field);
        return it == step.end() ? nullptr : &*it;
    }

    const Json& require(const char* field) const
    {
        const Json* value = find(field);
        if (value == nullptr)
            refuse(field, "is missing");
        return *value;
    }

    // A missing field with a fallback returns the fallback without the range check. This is how
    // reset gets index 0 ("every parameter") even though its low bound is 1. A field that is
    // present must convert through wholeNumber and lie within low..high inclusive.
    int integer(const char* field, int low, int high, std::optional<int> fallback = std::nullopt) const
    {
        const Json* value = find(field);
        if (value == nullptr) {
            if (fallback)
                return *fallback;
            refuse(field, "is missing");
        }
        const auto number = wholeNumber(*value);
        if (!number || *number < low || *number > high)
            refuse(field, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<int>(*number);
    }

    // There is no default here: the field must be present, be a JSON number, and pass
    // representsTime.
    double seconds(const char* field) const
    {
        const Json& value = require(field);
        if (!value.is_number() || !representsTime(value.get<double>()))
            refuse(field, "must be a time the host can count, from " + secondsText(-kLatestSeconds) + " to " +
                              secondsText(kLatestSeconds) + " seconds");
        return value.get<double>();
    }

    // text() runs first, so a non-string is reported as such before the name is checked against
    // the failable calls.
    std::string callName(const char* field) const
    {
        const std::string name = text(field);
        if (!isFailableHostCall(name))
            refuse(field, "names no host call that can be made to fail: \"" + excerpt(name) + "\"" + callsLike(name));
        return name;
    }

    // The version range 0..1000000 is checked before the suite name. A bad version is therefore
    // reported even when the suite is unknown. After that, the suite must offer at least one
    // version, and the given version must be one of those offered; the refusal lists them, e.g.
    // "(1, 2)".
    long suiteVersion(const std::string& suite) const
    {
        const int version = integer("version", 0, 1000000);
        const std::vector<long> offered = hostSuites().versionsOf(suite);
        if (offered.empty())
            refuse("suite", "names no suite the host has: \"" + excerpt(suite) + "\"");
        if (std::find(offered.begin(), offered.end(), version) == offered.end()) {
            std::string versions;
            for (const long v : offered)
                versions += (versions.empty() ? "" : ", ") + std::to_string(v);
            refuse("version", "must be a version of \"" + suite + "\" the host has (" + versions + ")");
        }
        return version;
    }

    // Only a JSON boolean is accepted, so 0 or "true" are refused rather than converted. An absent
    // field yields the fallback.
    bool boolean(const char* field, bool fallback) const
    {
        const Json* value = find(field);
        if (value == nullptr)
            return fallback;
        if (!value->is_boolean())
            refuse(field, "must be true or false");
        return value->get<bool>();
    }

    std::string text(const char* field) const
    {
        const Json& value = require(field);
        if (!value.is_string())
            refuse(field, "must be a string");
        return value.get<std::string>();
    }

    // An absent area means "control"; any other string, or a non-string, is refused.
    std::string area() const
    {
        const Json* value = find("area");
        if (value == nullptr)
            return "control";
        if (!value->is_string() || (*value != "control" && *value != "title"))
            refuse("area", "must be \"control\" or \"title\"");
        return value->get<std::string>();
    }

    // An absent "out" means no file is written. When it is present, it must be a non-empty path
    // that isContainedPath accepts.
    std::optional<std::string> outPath() const
    {
        const Json* value = find("out");
        if (value == nullptr)
            return std::nullopt;
        if (!value->is_string() || value->get<std::string>().empty())
            refuse("out", "must be a file name");
        if (!isContainedPath(value->get<std::string>()))
            refuse("out", "must be a relative path inside the output folder");
        return value->get<std::string>();
    }

    // Only the fields a step knows are allowed, so that a misspelt field is not silently ignored.
    void allowOnly(std::initializer_list<const char*> fields) const
    {
        std::set<std::string> allowed(fields.begin(), fields.end());
        // "do" is always allowed, since every step carries it and parseScript has already read it.
        allowed.insert("do");
        for (auto it = step.begin(); it != step.end(); ++it)
            if (allowed.count(it.key()) == 0)
                refuse(excerpt(it.key()), "is not a field of this step");
    }

    const Json& step;
    std::string where;
    // Empty until parseScript assigns the step's "do" after construction.
    std::string kind;
};

using StepParser = std::function<void(const StepReader&, ScriptStep&)>;

// Built once. Its keys are the only "do" values parseScript accepts. Kinds without fields call
// allowOnly({}) so that any extra field is refused. Each parser calls allowOnly before reading, so
// an unknown field is reported ahead of a bad value.
const std::map<std::string, StepParser>& stepParsers()
{
    static const std::map<std::string, StepParser> parsers = {
        {"apply", [](const StepReader& r, ScriptStep&) { r.allowOnly({}); }},
        {"about", [](const StepReader& r, ScriptStep&) { r.allowOnly({}); }},
        {"setdown", [](const StepReader& r, ScriptStep&) { r.allowOnly({}); }},
        {"flatten", [](const StepReader& r, ScriptStep&) { r.allowOnly({}); }},
        {"reload", [](const StepReader& r, ScriptStep&) { r.allowOnly({}); }},
        {"dump", [](const StepReader& r, ScriptStep&) { r.allowOnly({}); }},
        {"command",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"selector"});
             s.selector = r.integer("selector", -1000000, 1000000);
         }},
        {"set",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"index", "value"});
             s.index = r.integer("index", 1, kMaxParamIndex);
             // readParamValue reports the reason through why when it returns nothing, and that
             // reason becomes the refusal text.
             std::string why;
             const auto value = readParamValue(r.require("value"), why);
             if (!value)
                 r.refuse("value", why);
             s.value = *value;
         }},
        {"slide",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"index", "pixels", "fine"});
             s.index = r.integer("index", 1, kMaxParamIndex);
             s.pixels = r.integer("pixels", -kMaxCoordinate, kMaxCoordinate);
             s.fine = r.boolean("fine", false);
         }},
        {"wheel",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"index", "notches", "fine"});
             s.index = r.integer("index", 1, kMaxParamIndex);
             s.notches = r.integer("notches", -kMaxNotches, kMaxNotches);
             s.fine = r.boolean("fine", false);
         }},
        {"type",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"index", "text"});
             s.index = r.integer("index", 1, kMaxParamIndex);
             s.text = r.text("text"); // read as the panel reads it when the step runs
         }},
        {"toggle",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"index"});
             s.index = r.integer("index", 1, kMaxParamIndex);
         }},
        {"reset",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"index"});
             // The fallback 0 lies outside 1..kMaxParamIndex on purpose: it marks a reset of every
             // parameter.
             s.index = r.integer("index", 1, kMaxParamIndex, 0);
         }},
        {"time",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"seconds"});
             s.seconds = r.seconds("seconds");
         }},
        {"click",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"x", "y", "clicks", "area", "last"});
             s.x = r.integer("x", -kMaxCoordinate, kMaxCoordinate);
             s.y = r.integer("y", -kMaxCoordinate, kMaxCoordinate);
             // Defaults to a single click and allows at most 10.
             s.clicks = r.integer("clicks", 1, 10, 1);
             s.area = r.area();
             s.last = r.boolean("last", false);
         }},
        {"drag",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"x", "y", "last"});
             s.x = r.integer("x", -kMaxCoordinate, kMaxCoordinate);
             s.y = r.integer("y", -kMaxCoordinate, kMaxCoordinate);
             s.last = r.boolean("last", false);
         }},
        {"cursor",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"x", "y", "area"});
             s.x = r.integer("x", -kMaxCoordinate, kMaxCoordinate);
             s.y = r.integer("y", -kMaxCoordinate, kMaxCoordinate);
             s.area = r.area();
         }},
        {"draw",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"area", "out"});
             s.area = r.area();
             s.out = r.outPath();
         }},
        {"render",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"out"});
             s.out = r.outPath();
         }},
        {"picker",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"answer"});
             const Json& answer = r.require("answer");
             // A null answer leaves s.answer empty, which stands for cancelling the picker.
             if (answer.is_null())
                 return;
             if (!answer.is_array() || answer.size() != 4)
                 r.refuse("answer", "must be [a, r, g, b] (numbers 0 to 1) or null");
             float channels[4];
             // Each of the four entries must be a number within 0..1 inclusive, in the order a, r,
             // g, b. For example, [1, 0.5, 0, 0] sets alpha 1 and red 0.5.
             for (int i = 0; i < 4; ++i) {
                 if (!answer[i].is_number() || answer[i].get<double>() < 0.0 || answer[i].get<double>() > 1.0)
                     r.refuse("answer", "must be [a, r, g, b] (numbers 0 to 1) or null");
                 channels[i] = answer[i].get<float>();
             }
             s.answer = PF_PixelFloat{channels[0], channels[1], channels[2], channels[3]};
         }},
        {"fail",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"call", "nth", "code"});
             s.call = r.callName("call");
             // nth defaults to 1. The code range is symmetric, so -2147483648 is refused.
             s.nth = r.integer("nth", 1, 1000000, 1);
             s.code = r.integer("code", -2147483647, 2147483647);
         }},
        {"refuse",
         [](const StepReader& r, ScriptStep& s) {
             r.allowOnly({"suite", "version"});
             // The suite is read first because suiteVersion checks the version against the
             // versions that suite offers.
             s.suite = r.text("suite");
             s.version = r.suiteVersion(s.suite);
         }},
    };
    return parsers;
}

// A layer is either {"image": path} alone or {"width": W, "height": H} alone. The result is
// written straight into the script's layer fields.
void parseLayer(const Json& layer, Script& script)
{
    if (!layer.is_object())
        throw ScriptError("\"layer\" must be {\"width\": W, \"height\": H} or {\"image\": \"file.png\"}");
    if (const auto image = layer.find("image"); image != layer.end()) {
        // The path is checked before the key count, so {"image": ""} reports the path rather than
        // the mix of fields.
        if (!image->is_string() || image->get<std::string>().empty() || !isContainedPath(image->get<std::string>()))
            throw ScriptError("\"layer\": field \"image\" must be a relative path inside the script's folder");
        if (layer.size() != 1)
            throw ScriptError("\"layer\": give either \"image\" or \"width\" and \"height\"");
        script.layerImage = image->get<std::string>();
        return;
    }
    // Each side must be a whole number in 1..kMaxLayerSide. A missing side is reported in the same
    // way as a bad one.
    int sides[2] = {};
    for (int i = 0; i < 2; ++i) {
        const char* side = i == 0 ? "width" : "height";
        const auto value = layer.find(side);
        const auto number = value == layer.end() ? std::nullopt : wholeNumber(*value);
        if (!number || *number < 1 || *number > kMaxLayerSide)
            throw ScriptError(std::string("\"layer\": field \"") + side + "\" must be a whole number from 1 to " +
                              std::to_string(kMaxLayerSide));
        sides[i] = static_cast<int>(*number);
    }
    // The product is taken in long long so a large width times height cannot overflow int before
    // the comparison, e.g. 1280 by 720 is 921600 pixels.
    if (static_cast<long long>(sides[0]) * sides[1] > kMaxLayerPixels)
        throw ScriptError("\"layer\" must be at most " + std::to_string(kMaxLayerPixels) + " pixels in all");
    // The count is checked only after both sides pass, so extra keys next to a valid width and
    // height are refused here.
    if (layer.size() != 2)
        throw ScriptError("\"layer\": give either \"image\" or \"width\" and \"height\"");
    script.layerWidth = sides[0];
    script.layerHeight = sides[1];
}

} // namespace

// Refuses empty paths, absolute paths and paths with a root name. It also refuses any ".."
// component, even one such as "a/../b" that would end up inside. "out/frame.png" passes;
// "../frame.png" does not.
bool isContainedPath(const std::string& path)
{
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute() || p.has_root_name())
        return false;
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

Script parseScript(const std::string& text)
{
    Json root;
    try {
        // Limit violations arrive as InputFileError and are rethrown as ScriptError prefixed with
        // "the script ".
        root = parseInputJson(text, {kMaxScriptValues,
                                     "holds more than " + std::to_string(kMaxScriptValues) +
                                         " values (arrays, objects, strings, numbers), ten for each step it may have",
                                     {{"steps", kMaxSteps, "has more than " + std::to_string(kMaxSteps) + " steps"}}});
    } catch (const InputFileError& error) {
        throw ScriptError(std::string("the script ") + error.what());
    }
    if (!root.is_object())
        throw ScriptError("the script must be a JSON object with \"steps\"");

    Script script;
    // Every top-level key is checked first, so an unknown field is refused even when "steps" is
    // missing.
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& name = it.key();
        if (name == "layer") {
            parseLayer(*it, script);
        } else if (name == "fps") {
            // The fps must be a JSON number within 0.001..1000 inclusive.
            if (!it->is_number() || !(it->get<double>() >= 0.001 && it->get<double>() <= 1000.0))
                throw ScriptError("\"fps\" must be a number from 0.001 to 1000");
            script.fps = it->get<double>();
        } else if (name != "steps") {
            throw ScriptError("\"" + excerpt(name) + "\" is not a field of a script (layer, fps, steps)");
        }
    }

    const auto steps = root.find("steps");
    if (steps == root.end() || !steps->is_array())
        throw ScriptError("the script has no \"steps\" array");

    // Steps are checked in order with zero-based indices, and the first bad step stops parsing.
    for (size_t i = 0; i < steps->size(); ++i) {
        const Json& step = (*steps)[i];
        if (!step.is_object())
            throw ScriptError("step " + std::to_string(i) + " must be an object with \"do\"");
        StepReader reader(step, i);
        const auto kind = step.find("do");
        if (kind == step.end() || !kind->is_string())
            throw ScriptError("step " + std::to_string(i) + ": field \"do\" is missing or not a string");
        reader.kind = kind->get<std::string>();
        // A "do" that is a string but has no parser is refused with the name shortened by excerpt.
        const auto parser = stepParsers().find(reader.kind);
        if (parser == stepParsers().end())
            throw ScriptError("step " + std::to_string(i) + ": field \"do\" names an unknown step \"" +
                              excerpt(reader.kind) + "\"");
        ScriptStep parsed;
        parsed.kind = reader.kind;
        parser->second(reader, parsed);
        script.steps.push_back(std::move(parsed));
    }
    return script;
}

} // namespace vorlane::sim
