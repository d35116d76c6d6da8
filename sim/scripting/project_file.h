// Project files: one effect instance saved with every parameter stream and its flattened sequence
// data, and opened again the way the host opens a saved project.
#pragma once

#include "host.h"
#include "instance.h"

#include <stdexcept>
#include <string>

namespace vorlane::sim {

// A project file that cannot be opened: bad JSON, another effect, wrong sizes or types, values out
// of range, short sequence data. The message says which.
struct ProjectError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The instance as project JSON, its sequence data taken through the effect's Sequence flatten.
// Throws std::runtime_error when the effect cannot flatten.
std::string projectJson(Instance& instance);

// Writes the project next to path and renames it into place, so that a failure never leaves a
// half-written file or overwrites the old one.
void saveProject(Instance& instance, const std::string& path);

// Checks the whole file first, then opens it as the host does: Global setup when needed, a new
// instance, Parameters setup, the saved streams, Sequence resetup from the saved data and Update
// parameters UI. Nothing is loaded when the file is refused.
Instance& openProject(Host& host, const std::string& path);
Instance& openProjectText(Host& host, const std::string& text);

} // namespace vorlane::sim
