/*
 * Runs a checked Script against a host, one step at a time, and prints one JSON line per step.
 * Each step kind maps, through actions, to a lambda that returns an effect code and may add detail
 * fields. The runner keeps the current instance, which apply replaces, and a control panel that is
 * built lazily and dropped whenever the instance changes. A step needing an instance when there is
 * none throws StepError; run records it as an error with a null result and goes on with the next
 * step. run returns true only when every step both ran and returned PF_Err_NONE.
 */
#include "script_runner.h"

#include "files/contained_file_write.h"
#include "json_writer.h"
#include "media/png_file.h"
#include "model/apply_effect.h"
#include "panel/control_panel.h"
#include "param_json.h"
#include "streams/expression_chain.h"

#include <filesystem>

namespace vorlane::sim {

namespace {

std::vector<int> pixelBytes(const PF_Pixel& p)
{
    // The channel order alpha, red, green, blue matches the picker's [a, r, g, b].
    return {p.alpha, p.red, p.green, p.blue};
}

PF_Err firstFailure(const ApplyResult& result)
{
    const StepOutcome* failed = result.failure();
    // Gives the code of the first failing stage, or PF_Err_NONE when all succeeded.
    return failed != nullptr ? failed->outcome.code : PF_Err_NONE;
}

void writeSequenceData(JsonWriter& json, Instance& instance)
{
    json.key("sequence_data");
    // The handle's bytes are written as hex only once sequence setup has happened; before that,
    // null is written.
    if (instance.sequenceSetUp())
        json.value(toHex(instance.host().handles().bytes(instance.sequenceData())));
    else
        json.null();
}

void writeParams(JsonWriter& json, Instance& instance)
{
    // Expressions are evaluated once at the host time. The result is indexed by parameter index,
    // which the loop below relies on.
    const std::vector<PF_ParamDef> evaluated = instance.expressions().valuesAt(instance.hostTime());
    json.key("params").beginArray();
    // Starts at 1, so index 0 is never listed.
    for (int index = 1; index < instance.streams().count(); ++index) {
        const ParamStream& stream = instance.streams().at(index);
        json.beginObject();
        writeStreamFields(json, index, stream, true);
        json.key("evaluated");
        // The evaluated value is written only for an enabled expression; otherwise it is null.
        if (stream.hasExpression && stream.expressionEnabled)
            writeParamValue(json, evaluated[static_cast<size_t>(index)]);
        else
            json.null();
        json.endObject();
    }
    json.endArray();
}

std::map<std::string, ScriptRunner::StepAction> coreActions()
{
    using Runner = ScriptRunner;
    return {
        {"apply",
         [](Runner& r, const ScriptStep&, JsonWriter& json) {
             // Clearing first makes replaceInstance remove the old instance from the host before
             // the new one is applied.
             r.replaceInstance(nullptr);
             const ApplyResult applied = applyEffect(r.host());
             // applied.instance may be null on failure. The explanation set just below then
             // appears in every later requireInstance error.
             r.replaceInstance(applied.instance);
             if (const StepOutcome* failed = applied.failure()) {
                 json.key("failed").value(failed->step);
                 r.explainMissingInstance("applying the effect failed at " + failed->step + " (code " +
                                          std::to_string(failed->outcome.code) + ")");
             }
             return firstFailure(applied);
         }},
        {"about",
         [](Runner& r, const ScriptStep&, JsonWriter& json) {
             const CommandOutcome about = r.host().about();
             json.key("message").value(about.message);
             return about.code;
         }},
        {"command",
         [](Runner& r, const ScriptStep& step, JsonWriter& json) {
             const CommandOutcome outcome = r.requireInstance().command(step.selector);
             json.key("message").value(outcome.message);
             return outcome.code;
         }},
        {"setdown",
         [](Runner& r, const ScriptStep&, JsonWriter&) { return r.requireInstance().sequenceSetdown().code; }},
        {"set",
         [](Runner& r, const ScriptStep& step, JsonWriter&) {
             Instance& instance = r.requireInstance();
             // Checking first gives a clear error for an absent index. setParam returning nothing
             // means the value's type does not fit the parameter.
             if (!instance.streams().has(step.index))
                 throw StepError("the effect has no parameter " + std::to_string(step.index));
             const auto outcome = instance.setParam(step.index, step.value);
             if (!outcome)
                 throw StepError(std::string("the value does not fit parameter ") + std::to_string(step.index) + " (" +
                                 ParamStreams::typeName(instance.streams().at(step.index).def.param_type) + ")");
             return outcome->code;
         }},
        {"time",
         [](Runner& r, const ScriptStep& step, JsonWriter&) {
             r.requireInstance().setTime(step.seconds);
             return PF_Err_NONE;
         }},
        {"render",
         [](Runner& r, const ScriptStep& step, JsonWriter& json) {
             Instance& instance = r.requireInstance();
             // The output has the input layer's size and is rendered at the instance's current
             // time.
             Layer output(r.inputLayer().width(), r.inputLayer().height());
             const CommandOutcome outcome = instance.render(instance.time(), r.inputLayer(), output);
             // The colour the effect filled the layer with, when it declared the parameter that holds it.
             if (const int colourIndex = instance.streams().indexOf("Temp Color"); colourIndex >= 0) {
                 const PF_ParamDef colour = instance.expressions().valueAt(colourIndex, instance.hostTime());
                 json.key("colour").bytes(pixelBytes(colour.u.cd.value));
             }
             if (step.out) {
                 r.writeOutput(*step.out, encodeLayerPng(output));
                 json.key("out").value(*step.out);
             }
             return outcome.code;
         }},
        {"flatten",
         [](Runner& r, const ScriptStep&, JsonWriter& json) {
             std::optional<std::vector<uint8_t>> flat;
             const CommandOutcome outcome = r.requireInstance().sequenceFlatten(flat);
             json.key("sequence_data");
             if (flat)
                 json.value(toHex(*flat));
             else
                 json.null();
             return outcome.code;
         }},
        {"reload",
         [](Runner& r, const ScriptStep&, JsonWriter&) {
             std::optional<std::vector<uint8_t>> flat;
             return firstFailure(reloadInstance(r.requireInstance(), flat));
         }},
        {"picker",
         [](Runner& r, const ScriptStep& step, JsonWriter&) {
             // These three steps only record something on the host and report success; the effect
             // meets it on later calls.
             r.host().queuePickerAnswer(step.answer);
             return PF_Err_NONE;
         }},
        {"fail",
         [](Runner& r, const ScriptStep& step, JsonWriter&) {
             r.host().faults().failCall(step.call, step.nth, step.code);
             return PF_Err_NONE;
         }},
        {"refuse",
         [](Runner& r, const ScriptStep& step, JsonWriter&) {
             r.host().faults().refuseSuite(step.suite, step.version);
             return PF_Err_NONE;
         }},
        {"dump",
         [](Runner& r, const ScriptStep&, JsonWriter& json) {
             Instance& instance = r.requireInstance();
             json.key("time").number(instance.time());
             writeParams(json, instance);
             writeSequenceData(json, instance);
             return PF_Err_NONE;
         }},
    };
}

} // namespace

std::map<std::string, ScriptRunner::StepAction>& ScriptRunner::actions()
{
    // Built on first use. The panel actions are added after the core ones.
    static std::map<std::string, StepAction> all = [] {
        auto actions = coreActions();
        addPanelActions(actions);
        return actions;
    }();
    return all;
}

ScriptRunner::ScriptRunner(Host& host, const Script& checked, RunOptions runOptions)
    : host_(host), script(checked), options(std::move(runOptions))
{
    // The layer image is resolved against the script's folder; without one, a default layer of the
    // script's width and height is made.
    if (script.layerImage) {
        const std::string path = (std::filesystem::path(options.scriptFolder) / *script.layerImage).string();
        inputLayer_ = readLayerPng(path);
    } else {
        inputLayer_ = makeDefaultLayer(script.layerWidth, script.layerHeight);
    }
}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::adopt(Instance& instance)
{
    replaceInstance(&instance);
}

void ScriptRunner::replaceInstance(Instance* instance)
{
    // The panel is bound to the old instance, so it is dropped first. The old instance is removed
    // from the host only when it differs, so adopting the current instance again keeps it. Each
    // new instance gets the script's frame rate.
    controls.reset();
    if (instance_ != nullptr && instance_ != instance)
        host_.removeInstance(*instance_);
    instance_ = instance;
    if (instance_ != nullptr)
        instance_->setFrameRate(script.fps);
}

Instance& ScriptRunner::requireInstance()
{
    // The message carries whatever explainMissingInstance last recorded.
    if (instance_ == nullptr)
        throw StepError("there is no instance: " + missingInstance);
    return *instance_;
}

void ScriptRunner::explainMissingInstance(std::string why)
{
    missingInstance = std::move(why);
}

ControlPanel& ScriptRunner::panel()
{
    // Built on first use for the current instance; replaceInstance clears it.
    if (!controls)
        controls = std::make_shared<ControlPanel>(requireInstance());
    return *controls;
}

void ScriptRunner::writeOutput(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    // The name is written beneath the output folder, matching the contained paths the parser
    // allowed.
    writeFileBeneath(options.outputFolder, name, bytes);
}

bool ScriptRunner::run(std::ostream& out)
{
    bool allSucceeded = true;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        JsonWriter details{JsonWriter::Fields{}};
        PF_Err result = PF_Err_NONE;
        std::string error;
        try {
            // Only std::runtime_error and types derived from it are caught here. Any other
            // exception leaves run.
            result = actions().at(step.kind)(*this, step, details);
        } catch (const std::runtime_error& failure) {
            error = failure.what();
        }

        JsonWriter head{JsonWriter::Fields{}};
        head.key("step").value(static_cast<int64_t>(i));
        head.key("do").value(step.kind);
        // A step that could not be carried out has no effect code to show.
        head.key("result");
        if (error.empty())
            head.value(static_cast<int64_t>(result));
        else
            head.null();
        // One failed step makes the whole run report failure, but the later steps still run.
        allSucceeded = allSucceeded && error.empty() && result == PF_Err_NONE;
        JsonWriter tail{JsonWriter::Fields{}};
        if (!error.empty())
            tail.key("error").value(error);
        if (instance_ != nullptr) {
            // takeErrors drains the expression warnings, so each one is reported on the step where
            // it arose.
            const auto warnings = instance_->expressions().takeErrors();
            if (!warnings.empty()) {
                tail.key("warnings").beginArray();
                for (const std::string& warning : warnings)
                    tail.value(warning);
                tail.endArray();
            }
        }

        // Writes the head fields, then details and tail when they are not empty, as one object per
        // line.
        std::string line = "{" + head.text();
        for (const JsonWriter* part : {&details, &tail})
            if (!part->text().empty())
                line += ", " + part->text();
        out << line << "}\n";
        // Flushing each line lets a reader see a step's result before the next step runs.
        out.flush();
    }
    return allSucceeded;
}

} // namespace vorlane::sim
