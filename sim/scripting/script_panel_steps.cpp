// The steps that act on the panel: on the effect's control, and on the host's own controls in the
// parameters' rows.
#include "json_writer.h"
#include "media/png_file.h"
#include "panel/control_panel.h"
#include "param_json.h"
#include "script_runner.h"

namespace vorlane::sim {

namespace {

PanelArea areaOf(const ScriptStep& step)
{
    // Any area other than "title" maps to the control area; the parser lets only these two strings
    // through.
    return step.area == "title" ? PanelArea::Title : PanelArea::Control;
}

PF_Err report(const PanelEventResult& result, JsonWriter& json)
{
    // Writes the four event results as integers. The outcome code is returned as the step's
    // result.
    json.key("evt_out_flags").value(static_cast<int64_t>(result.evtOutFlags));
    json.key("send_drag").value(static_cast<int64_t>(result.sendDrag));
    json.key("set_cursor").value(static_cast<int64_t>(result.setCursor));
    json.key("grabbed").value(static_cast<int64_t>(result.grabbed));
    return result.outcome.code;
}

// The value the step's parameter holds after the host's control changed it.
PF_Err reportValue(ScriptRunner& r, const ScriptStep& step, const CommandOutcome& outcome, JsonWriter& json)
{
    json.key("value");
    // The parameter is read back after the panel acted, so the JSON shows the value actually
    // stored rather than the one requested.
    writeParamValue(json, r.requireInstance().streams().at(step.index).def);
    return outcome.code;
}

} // namespace

// Adds the panel step kinds to the runner's action map. ScriptRunner::actions calls this after
// coreActions, so a kind already present there would be replaced by the entry here.
void addPanelActions(std::map<std::string, ScriptRunner::StepAction>& actions)
{
    actions["click"] = [](ScriptRunner& r, const ScriptStep& step, JsonWriter& json) {
        return report(r.panel().click(areaOf(step), step.x, step.y, step.clicks, step.last), json);
    };
    actions["drag"] = [](ScriptRunner& r, const ScriptStep& step, JsonWriter& json) {
        return report(r.panel().drag(step.x, step.y, step.last), json);
    };
    actions["cursor"] = [](ScriptRunner& r, const ScriptStep& step, JsonWriter& json) {
        return report(r.panel().cursor(areaOf(step), step.x, step.y), json);
    };
    actions["draw"] = [](ScriptRunner& r, const ScriptStep& step, JsonWriter& json) {
        RgbPicture picture;
        const PanelEventResult result = r.panel().draw(areaOf(step), &picture);
        // The area is drawn even without "out"; a PNG is written only when "out" was given.
        if (step.out) {
            r.writeOutput(*step.out, encodePicturePng(picture));
            json.key("out").value(*step.out);
        }
        return report(result, json);
    };
    actions["slide"] = [](ScriptRunner& r, const ScriptStep& step, JsonWriter& json) {
        ControlPanel& panel = r.panel();
        // The drag starts from the number the panel currently shows and moves it by the step's
        // pixels.
        return reportValue(r, step, panel.dragNumber(step.index, panel.number(step.index), step.pixels, step.fine),
                           json);
    };
    actions["wheel"] = [](ScriptRunner& r, const ScriptStep& step, JsonWriter& json) {
        return reportValue(r, step, r.panel().wheelNumber(step.index, step.notches, step.fine), json);
    };
    actions["type"] = [](ScriptRunner& r, const ScriptStep& step, JsonWriter& json) {
        const ControlPanel::Typed typed = r.panel().typeNumber(step.index, step.text);
        const PF_Err result = reportValue(r, step, typed.outcome, json);
        // The number typed, where the valid range held it at another.
        if (typed.number.clamped) {
            json.key("clamped").beginObject();
            json.key("from").number(typed.number.typed);
            json.key("to").number(typed.number.taken);
            json.endObject();
        }
        return result;
    };
    actions["toggle"] = [](ScriptRunner& r, const ScriptStep& step, JsonWriter& json) {
        return reportValue(r, step, r.panel().toggle(step.index), json);
    };
    actions["reset"] = [](ScriptRunner& r, const ScriptStep& step, JsonWriter&) {
        // Index 0 resets every parameter; any other index resets that one. No details are written,
        // only the code.
        return (step.index == 0 ? r.panel().reset() : r.panel().resetParameter(step.index)).code;
    };
}

} // namespace vorlane::sim
