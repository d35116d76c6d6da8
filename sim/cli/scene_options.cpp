#include "scene_options.h"

#include "application.h"
#include "expression_chain.h"
#include "png_file.h"
#include "project_file.h"

#include <cmath>
#include <iostream>
#include <set>

namespace vorlane::sim::cli {

namespace {

constexpr int kMaxFrames = 100000;

} // namespace

void addSceneOptions(CLI::App& command, SceneOptions& options)
{
    command.add_option("--layer", options.layerPath, "PNG image of the layer the effect is applied to (default: a "
                                                     "built-in soft-edged shape on transparency)")
        ->check(CLI::ExistingFile);
    command.add_option("--size", options.size, "Size of the built-in layer, WIDTHxHEIGHT")->capture_default_str();
    command.add_option("--start", options.start, "Time of the first frame, in seconds")->capture_default_str();
    command.add_option("--duration", options.duration, "Length of the range, in seconds")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    command.add_option("--fps", options.fps, "Frames per second")->check(CLI::Range(0.001, 1000.0))->capture_default_str();
    command.add_option("--project", options.projectPath, "Open this project file instead of applying the effect "
                                                         "with its defaults")
        ->check(CLI::ExistingFile);
    command.add_option("--seed", options.seed, "Set \"Seed\" after applying (default: the instance's random seed)")
        ->check(CLI::Range(0, 100000));
}

SceneTiming SceneOptions::timing() const
{
    if (!std::isfinite(start) || !std::isfinite(duration) || duration * fps > kMaxFrames)
        throw InputError("the time range asks for more than " + std::to_string(kMaxFrames) + " frames");
    return SceneTiming{start, fps, std::max(1, static_cast<int>(std::lround(duration * fps)))};
}

Layer SceneOptions::loadLayer() const
{
    if (!layerPath.empty()) {
        try {
            return readLayerPng(layerPath);
        } catch (const std::exception& error) {
            throw InputError(error.what());
        }
    }
    int width = 0, height = 0;
    char separator = 0, rest = 0;
    if (std::sscanf(size.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 || separator != 'x' ||
        width < 1 || height < 1 || width > kMaxLayerSide || height > kMaxLayerSide ||
        static_cast<long long>(width) * height > kMaxLayerPixels)
        throw InputError("--size must be WIDTHxHEIGHT with sides from 1 to " + std::to_string(kMaxLayerSide) +
                         " and at most " + std::to_string(kMaxLayerPixels) + " pixels, not \"" + size + "\"");
    return makeDefaultLayer(width, height);
}

Instance& openOrApply(Host& host, const std::string& projectPath)
{
    if (!projectPath.empty()) {
        try {
            return openProject(host, projectPath);
        } catch (const ProjectError& error) {
            throw InputError(error.what());
        }
    }
    const ApplyResult applied = applyEffect(host);
    if (const StepOutcome* failed = applied.failure())
        throw std::runtime_error(failed->step + " failed with code " + std::to_string(failed->outcome.code));
    return *applied.instance;
}

Instance& prepareInstance(Host& host, const SceneOptions& options)
{
    Instance& instance = openOrApply(host, options.projectPath);
    instance.setFrameRate(options.fps);
    if (options.seed) {
        const int seed = instance.streams().indexOf("Seed");
        if (seed < 0 || !instance.setParam(seed, ParamValue::ofNumber(*options.seed)))
            throw std::runtime_error("the effect has no \"Seed\" parameter to set");
    }
    return instance;
}

void reportExpressionErrors(Instance& instance)
{
    std::set<std::string> seen;
    for (const std::string& message : instance.expressions().takeErrors())
        if (seen.insert(message).second)
            std::cerr << "warning: " << message << "\n";
}

} // namespace vorlane::sim::cli
