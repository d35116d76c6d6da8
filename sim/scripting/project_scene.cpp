/*
 * Writes and reads the scene part of a second-format project: the composition's size, rate,
 * duration and background, the layer image's path, and the view's time, work area and zoom.
 * readProjectScene checks each field as it reads it, through projectField, refuseUnknownFields and
 * the range helpers. It reads in an order where later bounds depend on earlier values: the
 * duration on fps, the time on the duration, and the work area on the frame count.
 * writeProjectScene writes the same fields in the shape readProjectScene expects.
 */
#include "project_scene.h"

#include "files/input_limits.h"
#include "project_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace vorlane::sim {

namespace {

constexpr double kMaxFps = 240.0;
// 24 * 3600 = 86400, the largest duration accepted.
constexpr double kMaxDuration = 24 * 3600.0;

// The negated comparison refuses any value outside [least, most], and a NaN as well. The bounds
// are printed through nlohmann, so 240.0 appears as "240.0".
double numberIn(const nlohmann::json& object, const char* name, const std::string& where, double least, double most)
{
    const nlohmann::json& value = projectField(object, name, where);
    if (!value.is_number() || !(value.get<double>() >= least && value.get<double>() <= most))
        refuseProject(where + ": \"" + name + "\" must be a number from " + nlohmann::json(least).dump() + " to " +
                      nlohmann::json(most).dump());
    return value.get<double>();
}

int wholeIn(const nlohmann::json& object, const char* name, const std::string& where, int least, int most)
{
    const nlohmann::json& value = projectField(object, name, where);
    // is_number_integer holds for signed and unsigned values, so a float such as 1920.0 is
    // refused. Comparing as long long refuses a value beyond int before the cast.
    if (!value.is_number_integer() || value.get<long long>() < least || value.get<long long>() > most)
        refuseProject(where + ": \"" + name + "\" must be a whole number from " + std::to_string(least) + " to " +
                      std::to_string(most));
    return static_cast<int>(value.get<long long>());
}

} // namespace

int Composition::frameCount() const
{
    // Rounded to the nearest frame: duration 2 at fps 29.97 gives 59.94, so 60 frames. The result
    // is never below 1.
    return std::max(1, static_cast<int>(std::lround(duration * fps)));
}

bool Composition::operator==(const Composition& other) const
{
    return width == other.width && height == other.height && fps == other.fps && duration == other.duration &&
           background == other.background;
}

bool ProjectView::operator==(const ProjectView& other) const
{
    return time == other.time && workArea == other.workArea && zoom == other.zoom;
}

std::string backgroundText(const std::array<uint8_t, 3>& colour)
{
    char text[8];
    // Each channel is written as two lower-case hex digits: {255, 128, 0} gives "#ff8000". The 8
    // bytes hold the seven characters and the terminator.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour[0], colour[1], colour[2]);
    return text;
}

std::optional<std::array<uint8_t, 3>> parseBackground(const std::string& text)
{
    // Only the form #rrggbb is accepted: "#ff80" and "ff8000" are refused.
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::array<uint8_t, 3> colour{};
    for (size_t i = 0; i < 3; ++i) {
        int value = 0;
        for (size_t j = 1 + 2 * i; j < 3 + 2 * i; ++j) {
            // Lower-casing first makes "#FF8000" read the same as "#ff8000".
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[j])));
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        colour[i] = static_cast<uint8_t>(value);
    }
    return colour;
}

void writeProjectScene(JsonWriter& json, const ProjectScene& scene)
{
    const Composition& c = scene.composition;
    json.key("composition").beginObject();
    json.key("width").value(c.width);
    json.key("height").value(c.height);
    json.key("fps").number(c.fps);
    json.key("duration").number(c.duration);
    json.key("background").value(backgroundText(c.background));
    json.endObject();
    json.key("layer").beginObject();
    json.key("path");
    // An empty path is written as null, and reading refuses an empty string, so no layer always
    // has a single form.
    if (scene.layerPath.empty())
        json.null();
    else
        json.value(scene.layerPath);
    json.endObject();
    json.key("view").beginObject();
    const ProjectView& v = scene.view;
    json.key("time").number(v.time);
    json.key("work_area");
    // The work area is written as [first, last] frames, or null when there is none.
    if (v.workArea)
        json.beginArray().value(v.workArea->first).value(v.workArea->second).endArray();
    else
        json.null();
    json.key("zoom").number(v.zoom);
    json.endObject();
}

ProjectScene readProjectScene(const nlohmann::json& root)
{
    ProjectScene scene;
    const nlohmann::json& composition = projectField(root, "composition", "the file");
    const std::string c = "\"composition\"";
    // Unknown fields are refused before any member is read.
    refuseUnknownFields(composition, {"width", "height", "fps", "duration", "background"}, c);
    scene.composition.width = wholeIn(composition, "width", c, 1, kMaxLayerSide);
    scene.composition.height = wholeIn(composition, "height", c, 1, kMaxLayerSide);
    // The product is formed in long long, so two int sides multiply without overflowing int before
    // the comparison.
    if (static_cast<long long>(scene.composition.width) * scene.composition.height > kMaxLayerPixels)
        refuseProject(c + " is larger than " + std::to_string(kMaxLayerPixels) + " pixels");
    scene.composition.fps = numberIn(composition, "fps", c, 1.0, kMaxFps);
    // The least duration is one frame at the fps just read: at fps 24 the duration must be at
    // least 1/24, so duration times fps is at least 1.
    scene.composition.duration = numberIn(composition, "duration", c, 1.0 / scene.composition.fps, kMaxDuration);
    const nlohmann::json& background = projectField(composition, "background", c);
    const auto colour = background.is_string() ? parseBackground(background.get<std::string>()) : std::nullopt;
    if (!colour)
        refuseProject(c + ": \"background\" must be a colour written #rrggbb");
    scene.composition.background = *colour;

    const nlohmann::json& layer = projectField(root, "layer", "the file");
    refuseUnknownFields(layer, {"path"}, "\"layer\"");
    const nlohmann::json& path = projectField(layer, "path", "\"layer\"");
    // null means no layer, and a string must not be empty.
    if (!path.is_null() && (!path.is_string() || path.get<std::string>().empty()))
        refuseProject("\"layer\": \"path\" must be null or a file's path");
    scene.layerPath = path.is_null() ? "" : path.get<std::string>();

    const nlohmann::json& view = projectField(root, "view", "the file");
    const std::string v = "\"view\"";
    refuseUnknownFields(view, {"time", "work_area", "zoom"}, v);
    // The time runs from 0 to the duration just read, with both ends accepted.
    scene.view.time = numberIn(view, "time", v, 0.0, scene.composition.duration);
    scene.view.zoom = numberIn(view, "zoom", v, 0.0, 16.0);
    const nlohmann::json& workArea = projectField(view, "work_area", v);
    if (!workArea.is_null()) {
        // The last frame index comes from the composition. fps 24 and duration 2 give 48 frames,
        // so the last is 47: [0, 47] passes, while [10, 5] and [0, 48] are refused.
        const int last = scene.composition.frameCount() - 1;
        if (!workArea.is_array() || workArea.size() != 2 || !workArea[0].is_number_integer() ||
            !workArea[1].is_number_integer() || workArea[0].get<long long>() < 0 ||
            workArea[0].get<long long>() > workArea[1].get<long long>() || workArea[1].get<long long>() > last)
            refuseProject(v + ": \"work_area\" must be null or [first, last] frames from 0 to " + std::to_string(last));
        // Both ends lie within 0 to last here, so get<int> takes values that fit an int.
        scene.view.workArea = std::pair<int, int>(workArea[0].get<int>(), workArea[1].get<int>());
    }
    return scene;
}

} // namespace vorlane::sim
