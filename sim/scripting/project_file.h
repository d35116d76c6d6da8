// Project files: one effect instance saved with every parameter stream and its flattened sequence
// data, and opened again the way the host opens a saved project.
#pragma once

#include "assembly/host.h"
#include "model/instance.h"
#include "project_scene.h"

#include <stdexcept>
#include <string>

namespace vorlane::sim {

// A project file that cannot be opened: bad JSON, another effect, wrong sizes or types, values out
// of range, short sequence data. The message says which.
struct ProjectError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The instance as project JSON, its sequence data taken through the effect's Sequence flatten, with
// the scene when one is given (the second format) or without (the first, the effect alone). Throws
// std::runtime_error when the effect cannot flatten.
std::string projectJson(Instance& instance, const ProjectScene* scene = nullptr);

// Writes the project through replaceFile: a failure never leaves a half-written file or changes the
// old one. Throws FileTargetError for a path that cannot take a project (a folder, a device, a
// read-only file, a missing folder), std::runtime_error when the effect cannot flatten or writing
// fails.
void saveProject(Instance& instance, const std::string& path, const ProjectScene* scene = nullptr);

// Reads the file within the input bounds and checks it whole, then opens it as the host does: Global setup when needed,
// a new instance, Parameters setup, the saved streams, Sequence resetup from the saved data and Update parameters UI.
// Nothing is loaded when the file is refused. The project's scene goes into scene when one is given:
// the defaults for a project of the first format.
Instance& openProject(Host& host, const std::string& path, ProjectScene* scene = nullptr);
Instance& openProjectText(Host& host, const std::string& text, ProjectScene* scene = nullptr);

} // namespace vorlane::sim
