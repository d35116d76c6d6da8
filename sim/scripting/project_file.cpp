/*
 * Saves and opens one effect instance as a project file. Saving flattens the sequence data, then
 * writes the header fields, the scene when one is given, one entry per stream from index 1 and the
 * data as hex, and replaces the file. Opening parses within fixed limits, sets up the host and a
 * new instance, and checks the whole file against the streams that Parameters setup declared,
 * collecting a SavedProject. Only then does it write the saved values into the streams and run
 * Sequence resetup and Update parameters UI. A failure after the instance is added removes it
 * again.
 */
#include "project_file.h"

#include "files/safe_file_write.h"
#include "input_file.h"
#include "json_writer.h"
#include "model/apply_effect.h"
#include "param_json.h"
#include "project_checks.h"
#include "utf8_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace vorlane::sim {

namespace {

constexpr const char* kFormat = "vorlane-project";
// The first format holds the effect alone; the second adds the scene (see project_scene.h).
constexpr int kEffectOnlyVersion = 1;
constexpr int kFormatVersion = 2;
// 64 << 10 is 65536 bytes, the longest expression text accepted.
constexpr size_t kMaxExpressionLength = 64u << 10;
// Bounds on the sequence data after hex decoding, in bytes.
constexpr size_t kMaxSequenceData = 4096;
constexpr size_t kMinSequenceData = 8;
// The most JSON values a project holds: each of the host's 1,000 parameters takes 13 or fewer (its
// object, six fields, a colour's four bytes, an expression's object and its two fields).
constexpr size_t kMaxProjectValues = 100000;

// One checked parameter entry. It is held until the whole file has passed, so nothing is applied
// from a file that is refused further on.
struct SavedStream {
    int index;
    ParamValue value;
    bool hidden;
    bool hasExpression;
    std::string expression;
    bool enabled;
};

struct SavedProject {
    std::vector<SavedStream> streams;
    std::vector<uint8_t> sequenceData;
    ProjectScene scene;
};

// Either case of hex digit is accepted: "0aFF" gives {0x0a, 0xff}. An empty string gives no bytes,
// which the caller then refuses as shorter than kMinSequenceData.
std::vector<uint8_t> fromHex(const std::string& text)
{
    if (text.size() % 2 != 0)
        refuseProject("\"sequence_data\" has an odd number of hexadecimal digits");
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char c = text[j];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                refuseProject("\"sequence_data\" is not hexadecimal");
            value = value * 16 + static_cast<unsigned>(digit);
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

// Checks the file against the parameters the effect declared; throws before anything is changed.
SavedProject checkProject(const nlohmann::json& root, const EffectDescription& description,
                          const ParamStreams& declared)
{
    // Testing is_object first makes a non-object root read as "not a Vorlane project" rather than
    // projectField's "must be an object".
    if (!root.is_object() || projectField(root, "format", "the file") != kFormat)
        refuseProject("it is not a Vorlane project");
    const nlohmann::json& version = projectField(root, "format_version", "the file");
    // The version is checked before the unknown fields, so a newer file is refused for its version
    // and not for a field it adds.
    if (version != kEffectOnlyVersion && version != kFormatVersion)
        refuseProject("format_version " + excerpt(version.dump()) + " is not one this host reads");
    if (projectField(root, "match_name", "the file") != description.matchName)
        refuseProject("it holds another effect (" + excerpt(root["match_name"].dump()) + ")");
    // The effect's version as its description gives it, which saving writes: nothing else is one.
    const nlohmann::json& effectVersion = projectField(root, "effect_version", "the file");
    // nlohmann reads a non-negative integer as unsigned, so 0 passes while -1 or 1.5 is refused.
    // The upper bound keeps the value within uint32_t.
    if (!effectVersion.is_number_unsigned() || effectVersion.get<uint64_t>() > UINT32_MAX)
        refuseProject("\"effect_version\" must be a whole number from 0 to " + std::to_string(UINT32_MAX) +
                      " (the effect's version)");
    // The first format has no scene fields, so a file that says 1 and holds "composition" is
    // refused.
    if (version == kEffectOnlyVersion)
        refuseUnknownFields(
            root, {"format", "format_version", "match_name", "effect_version", "params", "sequence_data"}, "the file");
    else
        refuseUnknownFields(root,
                            {"format", "format_version", "match_name", "effect_version", "composition", "layer", "view",
                             "params", "sequence_data"},
                            "the file");

    const nlohmann::json& params = projectField(root, "params", "the file");
    // Entries start at index 1, as projectJson writes them, so the list holds one fewer than
    // declared.count().
    if (!params.is_array() || static_cast<int>(params.size()) != declared.count() - 1)
        refuseProject("\"params\" must list " + std::to_string(declared.count() - 1) + " parameters");

    SavedProject project;
    // For the first format the scene stays default-constructed, which openProjectText hands back
    // as the defaults.
    if (version == kFormatVersion)
        project.scene = readProjectScene(root);
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const std::string where = "parameter " + std::to_string(index);
        const nlohmann::json& entry = params[i];
        // Each entry must sit at its own index: the first entry says 1, the second says 2.
        if (!entry.is_object() || projectField(entry, "index", where) != index)
            refuseProject(where + " is out of place");
        refuseUnknownFields(entry, {"index", "name", "type", "value", "hidden", "expression"}, where);
        const PF_ParamDef& def = declared.at(index).def;
        // The name and the type name must match the declared definition, so a file made for
        // another parameter layout is refused here.
        if (projectField(entry, "name", where) != def.name ||
            projectField(entry, "type", where) != ParamStreams::typeName(def.param_type))
            refuseProject(where + " is not the effect's \"" + def.name + "\"");

        std::string why;
        const auto value = readParamValue(projectField(entry, "value", where), why);
        if (!value)
            refuseProject(where + ": \"value\" " + why);
        // readParamValue checks only the kind, and fitsParam checks the range and type against the
        // declared definition. For example, 2.5 for a slider from 0 to 10 is read as a number and
        // then refused here.
        if (!fitsParam(def, *value))
            refuseProject(where + ": \"value\" " + projectField(entry, "value", where).dump() +
                          " is out of its range or type");

        const nlohmann::json& hidden = projectField(entry, "hidden", where);
        if (!hidden.is_boolean())
            refuseProject(where + ": \"hidden\" must be true or false");

        SavedStream stream{index, *value, hidden.get<bool>(), false, {}, false};
        const nlohmann::json& expression = projectField(entry, "expression", where);
        if (!expression.is_null()) {
            if (!expression.is_object() || !projectField(expression, "text", where).is_string() ||
                !projectField(expression, "enabled", where).is_boolean())
                refuseProject(where + ": \"expression\" must be null or {\"text\", \"enabled\"}");
            refuseUnknownFields(expression, {"text", "enabled"}, where + ": \"expression\"");
            stream.expression = expression["text"].get<std::string>();
            // The length is measured in bytes of the text as read.
            if (stream.expression.size() > kMaxExpressionLength)
                refuseProject(where + ": the expression is longer than " + std::to_string(kMaxExpressionLength) +
                              " bytes");
            // Empty text counts as no expression, and the enabled flag is still kept.
            stream.hasExpression = !stream.expression.empty();
            stream.enabled = expression["enabled"].get<bool>();
        }
        project.streams.push_back(stream);
    }

    const nlohmann::json& sequence = projectField(root, "sequence_data", "the file");
    if (!sequence.is_string())
        refuseProject("\"sequence_data\" must be a hexadecimal string");
    project.sequenceData = fromHex(sequence.get<std::string>());
    // The bounds apply to the decoded bytes: 16 hex digits give the minimum of 8.
    if (project.sequenceData.size() < kMinSequenceData || project.sequenceData.size() > kMaxSequenceData)
        refuseProject("\"sequence_data\" must hold " + std::to_string(kMinSequenceData) + " to " +
                      std::to_string(kMaxSequenceData) + " bytes");
    return project;
}

nlohmann::json parse(const std::string& text)
{
    try {
        // Only the total number of values is bounded; no member array has a limit of its own.
        return parseInputJson(text, {kMaxProjectValues,
                                     "holds more than " + std::to_string(kMaxProjectValues) +
                                         " values (arrays, objects, strings, numbers), more than any project",
                                     {}});
    } catch (const JsonSyntaxError& error) {
        refuseProject("it is not a Vorlane project, or it is damaged (not valid JSON at " + error.where + ")");
    } catch (const InputFileError& error) {
        // The limit messages are said of the file, so "it " turns them into a sentence: "it holds
        // more than 100000 values ...".
        refuseProject(std::string("it ") + error.what());
    }
}

} // namespace

std::string projectJson(Instance& instance, const ProjectScene* scene)
{
    std::optional<std::vector<uint8_t>> flat;
    // Flattening comes first, so a failure throws before any text is built.
    const CommandOutcome flattened = instance.sequenceFlatten(flat);
    if (flattened.code != PF_Err_NONE || !flat)
        throw std::runtime_error("Sequence flatten failed with code " + std::to_string(flattened.code));

    const EffectDescription& description = instance.host().module().description();
    JsonWriter json;
    json.beginObject();
    json.key("format").value(kFormat);
    // The second format is written only with a scene. Without one, the fields match the first
    // format's list that checkProject accepts.
    json.key("format_version").value(scene != nullptr ? kFormatVersion : kEffectOnlyVersion);
    json.key("match_name").value(description.matchName);
    json.key("effect_version").value(description.version);
    if (scene != nullptr)
        writeProjectScene(json, *scene);
    json.key("params").beginArray();
    // Stream 0 is not written. checkProject expects exactly the entries from 1 to count() - 1, in
    // order.
    for (int index = 1; index < instance.streams().count(); ++index) {
        json.beginObject();
        // withId is false because a project entry has no "id" field.
        writeStreamFields(json, index, instance.streams().at(index), false);
        json.endObject();
    }
    json.endArray();
    json.key("sequence_data").value(toHex(*flat));
    json.endObject();
    return json.text() + "\n";
}

void saveProject(Instance& instance, const std::string& path, const ProjectScene* scene)
{
    std::optional<ProjectScene> saved;
    if (scene != nullptr) {
        // The layer image by its path from the project's folder, so that the two move together.
        saved = *scene;
        if (!saved->layerPath.empty()) {
            const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
            const std::filesystem::path relative =
                std::filesystem::absolute(saved->layerPath).lexically_normal().lexically_relative(folder);
            // lexically_relative gives an empty path when no relative form exists, for example
            // across different roots, and then the path stays as it was.
            if (!relative.empty())
                saved->layerPath = relative.generic_string();
        }
    }
    const std::string text = projectJson(instance, saved ? &*saved : nullptr);
    replaceFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

Instance& openProjectText(Host& host, const std::string& text, ProjectScene* scene)
{
    // The text is parsed before any setup, so bad JSON or an exceeded limit changes nothing on the
    // host.
    const nlohmann::json root = parse(text);

    // Global setup runs outside the try, so it stays done when the file is refused; only the
    // instance is removed.
    if (!host.globallySetUp()) {
        const CommandOutcome setup = host.globalSetup();
        if (setup.code != PF_Err_NONE)
            throw std::runtime_error("Global setup failed with code " + std::to_string(setup.code));
    }
    Instance& instance = host.addInstance();
    try {
        // Parameters setup must run before the check, because the check compares the file with the
        // streams it declares.
        const CommandOutcome declared = instance.paramsSetup();
        if (declared.code != PF_Err_NONE)
            throw std::runtime_error("Parameters setup failed with code " + std::to_string(declared.code));
        const SavedProject project = checkProject(root, host.module().description(), instance.streams());

        for (const SavedStream& saved : project.streams) {
            ParamStream& stream = instance.streams().at(saved.index);
            // set stores the value, while the hidden flag and the expression fields are written
            // straight into the stream reached through at.
            instance.streams().set(saved.index, saved.value);
            stream.hidden = saved.hidden;
            stream.hasExpression = saved.hasExpression;
            stream.expression = saved.expression;
            stream.expressionEnabled = saved.enabled;
        }
        // Sequence resetup runs once every stream holds its saved value, and Update parameters UI
        // runs after it.
        const CommandOutcome restored = instance.sequenceResetup(project.sequenceData);
        if (restored.code != PF_Err_NONE)
            throw std::runtime_error("Sequence resetup failed with code " + std::to_string(restored.code));
        const CommandOutcome updated = instance.updateParamsUI();
        if (updated.code != PF_Err_NONE)
            throw std::runtime_error("Update parameters UI failed with code " + std::to_string(updated.code));
        // The scene is handed back only when every step before it has succeeded.
        if (scene != nullptr)
            *scene = project.scene;
    } catch (...) {
        // Any failure, whether a ProjectError from the check or a failed command, removes the new
        // instance and rethrows the same exception.
        host.removeInstance(instance);
        throw;
    }
    return instance;
}

Instance& openProject(Host& host, const std::string& path, ProjectScene* scene)
{
    std::string text;
    try {
        text = readInputFile(path);
    } catch (const InputFileError& error) {
        // The path goes into the message, followed by the read error, which is said of the file:
        // "the project a.json is larger than ... bytes".
        throw ProjectError("the project " + path + " " + error.what());
    }
    // openProjectText leaves layerPath as the file holds it, and here a relative one is resolved
    // against the project's folder. In /work/p/a.json, "../img/l.png" becomes /work/img/l.png,
    // while an absolute path stays as it is.
    Instance& instance = openProjectText(host, text, scene);
    // The layer image's path as usable from here: a relative one is from the project's folder.
    if (scene != nullptr && !scene->layerPath.empty() && std::filesystem::path(scene->layerPath).is_relative())
        scene->layerPath =
            (std::filesystem::absolute(path).parent_path() / scene->layerPath).lexically_normal().string();
    return instance;
}

} // namespace vorlane::sim
