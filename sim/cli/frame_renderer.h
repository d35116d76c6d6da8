// Renders a range of frames to numbered PNG files, with a progress bar.
#pragma once

#include "model/instance.h"
#include "scene_options.h"

#include <functional>
#include <string>

namespace vorlane::sim::cli {

struct RenderedFrame {
    int index;
    double seconds;
    PF_Pixel colour;     // "Temp Color" as the effect filled the layer with it
    double intermediate; // the evaluated "Intermediate"
};

// Writes folder/frame_0000.png, frame_0001.png, ... and calls back after each frame. Returns the
// seconds it took. Throws when the effect fails a frame.
double renderFrames(Instance& instance, Layer& input, const SceneTiming& timing, const std::string& folder,
                    const std::function<void(const RenderedFrame&)>& onFrame = {});

} // namespace vorlane::sim::cli
