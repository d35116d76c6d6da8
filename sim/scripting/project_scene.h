// What a project keeps besides the effect: the composition it plays in, the layer the effect is
// applied to, and where the user left the studio (the time, the work area, the zoom). Projects of
// the first format have none of it and open with the defaults.
#pragma once

#include "json_writer.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vorlane::sim {

// The composition: its frames' size (the built-in layer is made at it; a layer image brings its own),
// rate, length and the colour videos show behind the frames.
struct Composition {
    int width = 1280;
    int height = 720;
    double fps = 30.0;
    double duration = 5.0;
    std::array<uint8_t, 3> background{0x20, 0x20, 0x20};

    int frameCount() const;
    bool operator==(const Composition& other) const;
};

// Where the user left the studio: the current time in seconds, the work area's first and last frames,
// and the viewer's zoom (0 fits the layer to the viewer).
struct ProjectView {
    double time = 0.0;
    std::optional<std::pair<int, int>> workArea;
    double zoom = 0.0;

    bool operator==(const ProjectView& other) const;
};

struct ProjectScene {
    Composition composition;
    // The layer image, relative to the project's folder (or absolute); empty for the built-in layer.
    std::string layerPath;
    ProjectView view;
};

// The scene's fields ("composition", "layer", "view") written into a project object.
void writeProjectScene(JsonWriter& json, const ProjectScene& scene);

// The scene of a project object, checked whole; throws ProjectError naming what is wrong.
ProjectScene readProjectScene(const nlohmann::json& root);

// The background as "#rrggbb", and back (nothing for other text).
std::string backgroundText(const std::array<uint8_t, 3>& colour);
std::optional<std::array<uint8_t, 3>> parseBackground(const std::string& text);

} // namespace vorlane::sim
