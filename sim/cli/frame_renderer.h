// Renders a range of frames into numbered PNG files in a folder, with a progress bar, and tells what
// the effect's colour was at each frame.
#pragma once

#include "media/frame_sequence.h"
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

// Throws an input error unless the folder can take the range's frames: a folder that can be written
// into or made, and each frame's name nothing or a regular file that may be replaced.
void checkFrameFiles(const std::string& folder, const FrameRange& range);

// Makes the folder (checked by checkFrameFiles) when missing, writes each frame of the range into it
// under its number and calls back after each frame. Returns the seconds it took. Throws when the effect fails a frame.
double renderFrames(Instance& instance, Layer& input, const FrameRange& range, const std::string& folder,
                    const std::function<void(const RenderedFrame&)>& onFrame = {});

} // namespace vorlane::sim::cli
