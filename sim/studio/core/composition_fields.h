// The composition's settings as a person types them: each field's text checked and read, or the
// first field that is wrong named with what it takes.
#pragma once

#include "project_scene.h"

#include <string>
#include <variant>

namespace vorlane::studio {

struct CompositionFields {
    std::string width;
    std::string height;
    std::string fps;
    std::string duration;   // seconds
    std::string background; // #rrggbb
};

CompositionFields fieldsOf(const sim::Composition& composition);

struct FieldError {
    std::string field;   // as the dialog labels it
    std::string message; // what it takes
};

std::variant<sim::Composition, FieldError> compositionFrom(const CompositionFields& fields);

} // namespace vorlane::studio
