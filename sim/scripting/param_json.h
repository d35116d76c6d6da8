// Parameter values in JSON, as scripts give them and as dumps and project files hold them:
// numbers, true/false for checkboxes, colours as [a, r, g, b] bytes.
#pragma once

#include "json_writer.h"
#include "streams/param_streams.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace vorlane::sim {

// The value as JSON; nothing when it has no JSON form (a layer).
void writeParamValue(JsonWriter& json, const PF_ParamDef& def);

// The fields every listing of a stream shares: "index", "name", "type", "value", "hidden" and
// "expression" ({"text", "enabled"} or null). With withId, "id" (the identifier it was declared with)
// follows "name".
void writeStreamFields(JsonWriter& json, int index, const ParamStream& stream, bool withId);

// Reads a JSON value given for a parameter; the reason when it is not a number, a boolean or a
// colour of four bytes.
std::optional<ParamValue> readParamValue(const nlohmann::json& value, std::string& why);

// The value as a whole number; nothing when it is not one or lies beyond int64_t (JSON integers up
// to 2^64 - 1 read as unsigned and would otherwise wrap to negative numbers).
std::optional<int64_t> wholeNumber(const nlohmann::json& value);

// Whether the value lies within the parameter's valid range and fits its type (for project files).
bool fitsParam(const PF_ParamDef& def, const ParamValue& value);

} // namespace vorlane::sim
