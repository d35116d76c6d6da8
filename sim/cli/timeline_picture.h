// The demo's picture of a run at a glance: each frame's colour as a strip over time, the gradient
// under it on the "Intermediate" scale, and "Intermediate" plotted over time.
#pragma once

#include "media/png_file.h"

#include <array>
#include <vector>

namespace vorlane::sim::cli {

struct TimelineFrame {
    double seconds;
    std::array<uint8_t, 3> colour; // red, green, blue the frame was filled with
    double intermediate;           // the evaluated "Intermediate", -100..100
};

// The gradient as the colour mapping sees it: the colour for each "Intermediate" value.
struct GradientScale {
    std::vector<std::array<uint8_t, 3>> colours; // from -100 (first) to 100 (last)
};

RgbPicture drawTimeline(const std::vector<TimelineFrame>& frames, const GradientScale& gradient,
                        const std::string& title);

} // namespace vorlane::sim::cli
