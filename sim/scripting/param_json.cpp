/*
 * Converts parameter values between a definition's union and JSON. Writing picks the union member
 * by param_type. Reading yields a ParamValue of some kind (number, boolean or colour) without
 * knowing the parameter, and fitsParam then checks that kind and the range against the definition,
 * so a caller reads first and fits second. The why strings are written to follow a caller's
 * "\"value\" " prefix.
 */
#include "param_json.h"

#include <cmath>
#include <cstdint>

namespace vorlane::sim {

void writeParamValue(JsonWriter& json, const PF_ParamDef& def)
{
    switch (def.param_type) {
    case PF_Param_FLOAT_SLIDER:
        json.number(def.u.fs_d.value);
        break;
    case PF_Param_SLIDER:
        json.value(static_cast<int64_t>(def.u.sd.value));
        break;
    case PF_Param_CHECKBOX:
        json.value(def.u.bd.value != 0);
        break;
    case PF_Param_COLOR: {
        const PF_Pixel& p = def.u.cd.value;
        // The channels go out in the order [a, r, g, b], the order in which readParamValue takes
        // them back.
        json.bytes({p.alpha, p.red, p.green, p.blue});
        break;
    }
    // Types without a JSON form, such as a layer, are written as null, and readParamValue refuses
    // null.
    default:
        json.null();
    }
}

void writeStreamFields(JsonWriter& json, int index, const ParamStream& stream, bool withId)
{
    json.key("index").value(index);
    json.key("name").value(std::string(stream.def.name));
    // Project files pass withId false, and checkProject's list of known entry fields has no "id",
    // so the two must stay in step.
    if (withId)
        json.key("id").value(static_cast<int64_t>(stream.def.uu.id));
    json.key("type").value(ParamStreams::typeName(stream.def.param_type));
    json.key("value");
    writeParamValue(json, stream.def);
    json.key("hidden").value(stream.hidden);
    json.key("expression");
    // A stream without an expression writes null. When reading, empty text counts as no
    // expression, so {"text": "", "enabled": true} is saved again as null.
    if (stream.hasExpression) {
        json.beginObject();
        json.key("text").value(stream.expression);
        json.key("enabled").value(stream.expressionEnabled);
        json.endObject();
    } else {
        json.null();
    }
}

std::optional<ParamValue> readParamValue(const nlohmann::json& value, std::string& why)
{
    // Booleans are tested before numbers. An integer and a float are both read as a double.
    if (value.is_boolean())
        return ParamValue::ofBoolean(value.get<bool>());
    if (value.is_number()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) {
            why = "is not a finite number";
            return std::nullopt;
        }
        return ParamValue::ofNumber(number);
    }
    if (value.is_array()) {
        if (value.size() != 4) {
            why = "must be a colour [a, r, g, b] of four bytes";
            return std::nullopt;
        }
        int channels[4];
        // Each channel must be an integer in its JSON form: [255, 128.0, 0, 0] is refused because
        // 128.0 is a float.
        for (int i = 0; i < 4; ++i) {
            const auto channel = wholeNumber(value[i]);
            if (!channel || *channel < 0 || *channel > 255) {
                why = "must be a colour [a, r, g, b] of four bytes (integers 0 to 255)";
                return std::nullopt;
            }
            channels[i] = static_cast<int>(*channel);
        }
        return ParamValue::ofColour(PF_Pixel{static_cast<A_u_char>(channels[0]), static_cast<A_u_char>(channels[1]),
                                             static_cast<A_u_char>(channels[2]), static_cast<A_u_char>(channels[3])});
    }
    why = "must be a number, true or false, or a colour [a, r, g, b]";
    return std::nullopt;
}

std::optional<int64_t> wholeNumber(const nlohmann::json& value)
{
    // An unsigned value above INT64_MAX, such as 18446744073709551615, gives nothing rather than a
    // negative number. A float such as 3.0 gives nothing as well.
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX) ? std::optional<int64_t>(value.get<int64_t>())
                                                                         : std::nullopt;
    if (value.is_number_integer())
        return value.get<int64_t>();
    return std::nullopt;
}

bool fitsParam(const PF_ParamDef& def, const ParamValue& value)
{
    using Kind = ParamValue::Kind;
    switch (def.param_type) {
    case PF_Param_FLOAT_SLIDER:
        return value.kind == Kind::Number && value.number >= def.u.fs_d.valid_min &&
               value.number <= def.u.fs_d.valid_max;
    case PF_Param_SLIDER:
        // A slider takes only whole numbers: 3.0 fits when it is within range, and 3.5 never does.
        // Both bounds are inclusive.
        return value.kind == Kind::Number && value.number == std::floor(value.number) &&
               value.number >= def.u.sd.valid_min && value.number <= def.u.sd.valid_max;
    // A checkbox takes only a boolean, so 1 is refused. Any type not listed here refuses every
    // value.
    case PF_Param_CHECKBOX:
        return value.kind == Kind::Boolean;
    case PF_Param_COLOR:
        return value.kind == Kind::Colour;
    default:
        return false;
    }
}

} // namespace vorlane::sim
