/*
 * Registers the scene options on a command and turns them into what rendering needs: a checked
 * layer size, a frame range, a layer image and a prepared instance. Each option the command line
 * sets is recorded by name in `given`. adopt reads that set so that a project's composition fills
 * only the values the user left alone. prepareInstance therefore belongs after parsing and before
 * range() or loadLayer(), because adopt can change fps, duration, layerPath and size. Bad input is
 * reported as InputError, while a failed apply or a missing Seed parameter is a runtime_error.
 */
#include "scene_options.h"

#include "file_arguments.h"
#include "media/png_file.h"
#include "model/apply_effect.h"
#include "number_options.h"
#include "project_file.h"
#include "streams/expression_chain.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <set>

namespace vorlane::sim::cli {

namespace {

// Cap on the frames one range may ask for; range() compares duration * fps against it before
// rounding, so 5 s at 30 fps (150) passes while 1000 s at 1000 fps is refused.
constexpr int kMaxFrames = 100000;

} // namespace

void addSceneOptions(CLI::App& command, SceneOptions& options)
{
    // Builds a per-option callback that records the option's name in options.given whenever CLI11
    // hands it a value; adopt relies on these names to keep what the command line set.
    const auto noteGiven = [&options](const char* name) {
        return [&options, name](const std::string&) { options.given.insert(name); };
    };
    CLI::Option* layer = command
                             .add_option("--layer", options.layerPath,
                                         "PNG image of the layer the effect is applied to (default: the "
                                         "project's, or a built-in soft-edged shape on transparency)")
                             ->check(CLI::ExistingFile)
                             ->each(noteGiven("layer"));
    // --size and --layer exclude each other; the size text is parsed again in loadLayer, since
    // adopt may replace it after this check ran.
    command
        .add_option("--size", options.size,
                    "Size of the built-in layer, WIDTHxHEIGHT (not with --layer; default: the project's)")
        ->check(layerSize())
        ->excludes(layer)
        ->capture_default_str()
        ->each(noteGiven("size"));
    command.add_option("--start", options.start, "Time of the first frame, in seconds")
        ->check(hostSeconds())
        ->capture_default_str();
    command.add_option("--duration", options.duration, "Length of the range, in seconds (default: the project's)")
        ->check(finiteNumber(0.0, 2 * kLatestSeconds))
        ->capture_default_str()
        ->each(noteGiven("duration"));
    command.add_option("--fps", options.fps, "Frames per second (default: the project's)")
        ->check(finiteNumber(0.001, 1000.0))
        ->capture_default_str()
        ->each(noteGiven("fps"));
    command
        .add_option("--project", options.projectPath,
                    "Open this project file instead of applying the effect "
                    "with its defaults (- reads it from standard input)")
        ->check(inputFile());
    // --seed is not recorded in `given`: the optional itself says whether it was set, and
    // prepareInstance applies it only after the project or effect is in place.
    command.add_option("--seed", options.seed, "Set \"Seed\" after applying (default: the instance's random seed)")
        ->check(wholeNumber(0, 100000));
}

CLI::Validator layerSize()
{
    return CLI::Validator(
        [](std::string& text) {
            return parseLayerSize(text)
                       ? std::string()
                       : "must be WIDTHxHEIGHT with sides from 1 to " + std::to_string(kMaxLayerSide) +
                             " and at most " + std::to_string(kMaxLayerPixels) + " pixels, not \"" + text + "\"";
        },
        "WIDTHxHEIGHT");
}

// Splits at the first 'x' and needs each side to be only decimal digits: "640x480" gives (640,
// 480), while "640x" (empty side), "1x2x3" (from_chars stops before the whole part) and "-5x5" all
// give nothing; '-' is refused explicitly because from_chars accepts it for int.
std::optional<std::pair<int, int>> parseLayerSize(const std::string& text)
{
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    int sides[2] = {};
    const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* last = parts[i].data() + parts[i].size();
        const auto [end, error] = std::from_chars(parts[i].data(), last, sides[i]);
        if (parts[i].empty() || parts[i][0] == '-' || error != std::errc() || end != last || sides[i] < 1 ||
            sides[i] > kMaxLayerSide)
            return std::nullopt;
    }
    // The product is taken in long long so that two sides that each pass the side limit cannot
    // overflow int before the pixel cap is checked.
    if (static_cast<long long>(sides[0]) * sides[1] > kMaxLayerPixels)
        return std::nullopt;
    return std::make_pair(sides[0], sides[1]);
}

FrameRange SceneOptions::range() const
{
    // Checked before the int cast so that a huge product cannot overflow it; the count is then
    // rounded and kept at least 1, so a duration of 0 still renders one frame.
    if (duration * fps > kMaxFrames)
        throw InputError("the time range asks for more than " + std::to_string(kMaxFrames) + " frames");
    const FrameRange timing{start, fps, std::max(1, static_cast<int>(std::lround(duration * fps))), 0};
    const double last = timing.secondsOf(timing.frames - 1);
    if (!representsTime(last))
        throw InputError("the time range ends at " + numberText(last) + " s, past the latest time the host can " +
                         "count (" + numberText(kLatestSeconds) + " s)");
    return timing;
}

Layer SceneOptions::loadLayer() const
{
    if (!layerPath.empty()) {
        try {
            // A PNG that cannot be read is reported as bad input rather than as an internal
            // failure.
            return readLayerPng(layerPath);
        } catch (const std::exception& error) {
            throw InputError(error.what());
        }
    }
    const auto sides = parseLayerSize(size);
    if (!sides)
        throw InputError("--size must be WIDTHxHEIGHT, not \"" + size + "\"");
    return makeDefaultLayer(sides->first, sides->second);
}

// The background is always taken. The layer path and size are taken together, and only when
// neither was given, so --size never pairs with the project's image. An empty project layerPath
// means the built-in layer at the composition's size.
void SceneOptions::adopt(const ProjectScene& scene)
{
    const Composition& c = scene.composition;
    background = c.background;
    if (given.count("fps") == 0)
        fps = c.fps;
    if (given.count("duration") == 0)
        duration = c.duration;
    if (given.count("layer") == 0 && given.count("size") == 0) {
        layerPath = scene.layerPath;
        size = std::to_string(c.width) + "x" + std::to_string(c.height);
    }
}

Instance& openOrApply(Host& host, const std::string& projectPath, ProjectScene* scene)
{
    // Reset first so that callers see defaults when the effect is applied instead or the project
    // has no scene.
    if (scene != nullptr)
        *scene = ProjectScene();
    if (!projectPath.empty()) {
        try {
            if (projectPath == kStandardInput)
                return openProjectText(host, readInputText(projectPath, "the project"), scene);
            return openProject(host, projectPath, scene);
        } catch (const ProjectError& error) {
            throw InputError(error.what());
        }
    }
    // A failed apply is not the user's input, so it stays a runtime_error.
    const ApplyResult applied = applyEffect(host);
    if (applied.failure() != nullptr)
        throw std::runtime_error(applied.failureMessage());
    return *applied.instance;
}

void setSeed(Instance& instance, int seed)
{
    const int index = instance.streams().indexOf("Seed");
    if (index < 0 || !instance.setParam(index, ParamValue::ofNumber(seed)))
        throw std::runtime_error("the effect has no \"Seed\" parameter to set");
}

Instance& prepareInstance(Host& host, SceneOptions& options)
{
    ProjectScene scene;
    Instance& instance = openOrApply(host, options.projectPath, &scene);
    // adopt runs before setFrameRate, so the instance gets the project's rate unless --fps was
    // given.
    if (!options.projectPath.empty())
        options.adopt(scene);
    instance.setFrameRate(options.fps);
    if (options.seed)
        setSeed(instance, *options.seed);
    return instance;
}

void reportExpressionErrors(Instance& instance)
{
    // Keeps only the first copy of each message, in the order the messages first appear.
    std::set<std::string> seen;
    for (const std::string& message : instance.expressions().takeErrors())
        if (seen.insert(message).second)
            std::cerr << "warning: " << message << "\n";
}

} // namespace vorlane::sim::cli
