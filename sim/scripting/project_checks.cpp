/*
 * Helpers that check a project file's JSON. Each refusal goes through refuseProject, which throws
 * ProjectError with the reason after a fixed prefix.
 */
#include "project_checks.h"

#include "project_file.h"
#include "utf8_text.h"

#include <algorithm>

namespace vorlane::sim {

void refuseProject(const std::string& why)
{
    throw ProjectError("not a usable project file: " + why);
}

const nlohmann::json& projectField(const nlohmann::json& object, const char* name, const std::string& where)
{
    if (!object.is_object())
        refuseProject(where + " must be an object");
    const auto it = object.find(name);
    if (it == object.end())
        refuseProject(where + " has no \"" + name + "\"");
    return *it;
}

void refuseUnknownFields(const nlohmann::json& object, std::initializer_list<const char*> known,
                         const std::string& where)
{
    // Every member's name is compared with each known name in turn. An unknown name goes into the
    // message through excerpt.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::none_of(known.begin(), known.end(), [&](const char* name) { return it.key() == name; }))
            refuseProject(where + " has a field this host does not know: \"" + excerpt(it.key()) + "\"");
}

} // namespace vorlane::sim
