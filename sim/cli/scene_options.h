// The options that describe a scene, shared by the commands that render: the layer, the time range,
// the frame rate and the seed.
#pragma once

#include "cli_context.h"
#include "media/frame_sequence.h"
#include "media/video_encoder.h"
#include "model/instance.h"
#include "project_scene.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

namespace vorlane::sim::cli {

struct SceneOptions {
    std::string layerPath;         // a PNG file; empty for the built-in layer
    std::string size = "1280x720"; // the built-in layer's size
    double start = 0.0;
    double duration = 5.0;
    double fps = 30.0;
    std::optional<int> seed;
    std::string projectPath;                              // open this project instead of applying the effect afresh
    std::set<std::string> given;                          // the options above the command line gave, by name
    std::array<uint8_t, 3> background = kVideoBackground; // behind the frames in videos

    // Takes the project's composition where the command line gave none of its own: the frame rate,
    // the duration, and the layer (the project's image, or the built-in layer at its size); and its
    // background.
    void adopt(const ProjectScene& scene);

    // The frames of the time range, numbered from 0. Throws InputError when there are too many or
    // the last is past the latest time the host can count.
    FrameRange range() const;
    Layer loadLayer() const;
};

void addSceneOptions(CLI::App& command, SceneOptions& options);

// The built-in layer's size as WIDTHxHEIGHT in decimal digits, within the host's limits; nothing
// for any other text.
std::optional<std::pair<int, int>> parseLayerSize(const std::string& text);
CLI::Validator layerSize();

// Opens the project (taking its composition, see SceneOptions::adopt), or applies the effect to a new
// instance; sets the frame rate and, when asked, the seed.
Instance& prepareInstance(Host& host, SceneOptions& options);

// Opens the project when a path is given ("-" for standard input), else applies the effect with its
// defaults. A project that cannot be opened is an input error. The project's scene goes into scene
// when one is given (the defaults for a project without one, or none).
Instance& openOrApply(Host& host, const std::string& projectPath, ProjectScene* scene = nullptr);

// Sets "Seed" as a user would.
void setSeed(Instance& instance, int seed);

// Prints what expressions failed, once per distinct message, on standard error.
void reportExpressionErrors(Instance& instance);

} // namespace vorlane::sim::cli
