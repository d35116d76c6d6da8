// The checks a project file's JSON goes through before anything is loaded: each failure throws
// ProjectError with a message that says where the file is wrong.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace vorlane::sim {

[[noreturn]] void refuseProject(const std::string& why);

// The member of an object; refused when the object is none or lacks it.
const nlohmann::json& projectField(const nlohmann::json& object, const char* name, const std::string& where);

// A field this host does not know is refused rather than dropped: saving again would lose it. A
// newer format that adds fields says so in "format_version", which is checked first.
void refuseUnknownFields(const nlohmann::json& object, std::initializer_list<const char*> known,
                         const std::string& where);

} // namespace vorlane::sim
