// The options that describe a scene, shared by the commands that render: the layer, the time range,
// the frame rate and the seed.
#pragma once

#include "cli_context.h"
#include "media/frame_sequence.h"
#include "model/instance.h"

#include <optional>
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
    std::string projectPath; // open this project instead of applying the effect afresh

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

// Opens the project, or applies the effect to a new instance; sets the frame rate and, when asked,
// the seed.
Instance& prepareInstance(Host& host, const SceneOptions& options);

// Opens the project when a path is given ("-" for standard input), else applies the effect with its
// defaults. A project that cannot be opened is an input error.
Instance& openOrApply(Host& host, const std::string& projectPath);

// Sets "Seed" as a user would.
void setSeed(Instance& instance, int seed);

// Prints what expressions failed, once per distinct message, on standard error.
void reportExpressionErrors(Instance& instance);

} // namespace vorlane::sim::cli
