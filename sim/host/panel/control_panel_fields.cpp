// The host's own controls in the panel's rows: number fields, checkboxes and Reset. Each changes a
// parameter as a user does, through the instance.
#include "panel/control_panel.h"

#include "panel/panel_fields.h"

#include <algorithm>

namespace vorlane::sim {

namespace {

const char* kindName(PanelControl::Kind kind)
{
    switch (kind) {
    case PanelControl::Kind::Number:
        return "number field";
    case PanelControl::Kind::Checkbox:
        return "checkbox";
    case PanelControl::Kind::Reset:
        break;
    }
    return "declared value to reset to";
}

bool hasKind(const PF_ParamDef& def, PanelControl::Kind kind)
{
    switch (kind) {
    case PanelControl::Kind::Number:
        return isNumberField(def);
    case PanelControl::Kind::Checkbox:
        return def.param_type == PF_Param_CHECKBOX;
    case PanelControl::Kind::Reset:
        break;
    }
    return declaredDefault(def).has_value();
}

} // namespace

const PF_ParamDef& ControlPanel::fieldOf(int index, PanelControl::Kind kind) const
{
    if (!instance.streams().has(index) || index == 0)
        throw PanelInputError("the effect has no parameter " + std::to_string(index));
    const PF_ParamDef& def = instance.streams().at(index).def;
    // Named as the panel shows it; the index too, which is how a script names it.
    const std::string which = "\"" + std::string(def.name) + "\" (parameter " + std::to_string(index) + ")";
    if (!rowOf(index))
        throw PanelInputError("the panel shows no row for " + which);
    if (!hasKind(def, kind))
        throw PanelInputError(which + " has no " + kindName(kind) + " in the panel");
    return def;
}

CommandOutcome ControlPanel::change(int index, const ParamValue& value)
{
    finishGesture();
    // The definitions were checked for the kind of value: the streams take it.
    return instance.setParam(index, value).value();
}

double ControlPanel::number(int index) const
{
    return numberOf(fieldOf(index, PanelControl::Kind::Number));
}

CommandOutcome ControlPanel::dragNumber(int index, double from, int pixels, bool fine)
{
    const PF_ParamDef& def = fieldOf(index, PanelControl::Kind::Number);
    return change(index, ParamValue::ofNumber(draggedNumber(def, from, pixels, fine)));
}

CommandOutcome ControlPanel::wheelNumber(int index, int notches, bool fine)
{
    const PF_ParamDef& def = fieldOf(index, PanelControl::Kind::Number);
    return change(index, ParamValue::ofNumber(nudgedNumber(def, numberOf(def), notches, fine)));
}

ControlPanel::Typed ControlPanel::typeNumber(int index, const std::string& text)
{
    const TypedNumber number = typedNumber(fieldOf(index, PanelControl::Kind::Number), text);
    return Typed{change(index, ParamValue::ofNumber(number.taken)), number};
}

std::optional<int> ControlPanel::nextNumberField(int index, bool forward) const
{
    std::vector<PanelRow> shown = rows();
    if (!forward)
        std::reverse(shown.begin(), shown.end());
    // From the row after the parameter's (the first row when it has none) round to its own.
    const auto own =
        std::find_if(shown.begin(), shown.end(), [index](const PanelRow& row) { return row.index == index; });
    const size_t start = own == shown.end() ? 0 : static_cast<size_t>(own - shown.begin()) + 1;
    for (size_t k = 0; k < shown.size(); ++k) {
        const int candidate = shown[(start + k) % shown.size()].index;
        if (candidate != index && isNumberField(instance.streams().at(candidate).def))
            return candidate;
    }
    return std::nullopt;
}

CommandOutcome ControlPanel::toggle(int index)
{
    const PF_ParamDef& def = fieldOf(index, PanelControl::Kind::Checkbox);
    finishGesture(); // before the value is read: the gesture's end comes first
    return change(index, ParamValue::ofBoolean(def.u.bd.value == 0));
}

CommandOutcome ControlPanel::reset()
{
    for (int i = 1; i < instance.streams().count(); ++i)
        if (const auto value = declaredDefault(instance.streams().at(i).def)) {
            const CommandOutcome outcome = change(i, *value);
            if (outcome.code != PF_Err_NONE)
                return outcome;
        }
    return CommandOutcome{};
}

CommandOutcome ControlPanel::resetParameter(int index)
{
    const PF_ParamDef& def = fieldOf(index, PanelControl::Kind::Reset);
    return change(index, *declaredDefault(def));
}

} // namespace vorlane::sim
