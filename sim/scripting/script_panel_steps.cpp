// The steps that act on the effect's control in the panel.
#include "json_writer.h"
#include "media/png_file.h"
#include "panel/control_panel.h"
#include "script_runner.h"

namespace vorlane::sim {

namespace {

PanelArea areaOf(const ScriptStep& step)
{
    return step.area == "title" ? PanelArea::Title : PanelArea::Control;
}

PF_Err report(const PanelEventResult& result, JsonWriter& json)
{
    json.key("evt_out_flags").value(static_cast<int64_t>(result.evtOutFlags));
    json.key("send_drag").value(static_cast<int64_t>(result.sendDrag));
    json.key("set_cursor").value(static_cast<int64_t>(result.setCursor));
    json.key("grabbed").value(static_cast<int64_t>(result.grabbed));
    return result.outcome.code;
}

} // namespace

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
        if (step.out) {
            r.writeOutput(*step.out, encodePicturePng(picture));
            json.key("out").value(*step.out);
        }
        return report(result, json);
    };
}

} // namespace vorlane::sim
