// Export of the composition's frames as numbered PNG files (frame_0000.png, ...), one frame at a time,
// so that a window can show the progress between frames and stop when the user cancels.
#pragma once

#include "document.h"

#include <string>

namespace vorlane::studio {

class FrameExport {
public:
    // Creates the folder when missing.
    FrameExport(sim::Instance& instance, sim::Layer& input, const Composition& composition, std::string folder);

    // Renders and writes the next frame. Throws std::runtime_error when the effect fails it or the
    // file cannot be written.
    void writeNext();
    bool finished() const { return written == total; }
    int framesWritten() const { return written; }
    int frameCount() const { return total; }
    const std::string& folder() const { return where; }

private:
    sim::Instance& instance;
    sim::Layer& input;
    sim::Layer output;
    double fps;
    int total;
    int written = 0;
    std::string where;
};

} // namespace vorlane::studio
