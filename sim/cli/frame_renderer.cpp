/*
 * Checks that a folder can take each frame file of a range, then renders the range through
 * renderFrameSequence. Rendering drives a progress bar and, when a callback is given, reports each
 * frame's evaluated "Temp Color" and "Intermediate" values.
 */
#include "frame_renderer.h"

#include "cli_context.h"
#include "file_arguments.h"
#include "files/output_target.h"
#include "media/frame_names.h"
#include "streams/expression_chain.h"

#include <chrono>

namespace vorlane::sim::cli {

void checkFrameFiles(const std::string& folder, const FrameRange& range)
{
    checkOutputFolder(folder);
    std::vector<std::string> names;
    // There is one name per frame. All are checked before anything is written, so a refused name
    // stops the command with no frame on disk.
    for (int frame = 0; frame < range.frames; ++frame)
        names.push_back(frameFileName(range.numberOf(frame)));
    checkOutputFiles(folder, names);
}

double renderFrames(Instance& instance, Layer& input, const FrameRange& range, const std::string& folder,
                    const std::function<void(const RenderedFrame&)>& onFrame)
{
    prepareOutputFolder(folder);
    // Looked up once. Only positive indices are read at each frame; otherwise the field keeps its
    // zero value.
    const int colourIndex = instance.streams().indexOf("Temp Color");
    const int intermediateIndex = instance.streams().indexOf("Intermediate");
    ProgressBar progress("Rendering", range.frames);
    const auto started = std::chrono::steady_clock::now();
    FrameSequenceCalls calls;
    calls.pathOf = [&folder](const std::string& name) { return folder + "/" + name; };
    calls.onFrame = [&](int frame, double seconds) {
        if (onFrame) {
            const A_long time = toHostTime(seconds);
            RenderedFrame rendered{frame, seconds, {}, 0.0};
            const ExpressionChain::SharedBudget budget(instance.expressions()); // the frame's two values
            if (colourIndex > 0)
                rendered.colour = instance.expressions().valueAt(colourIndex, time).u.cd.value;
            if (intermediateIndex > 0)
                rendered.intermediate = instance.expressions().valueAt(intermediateIndex, time).u.fs_d.value;
            onFrame(rendered);
        }
        // advance takes the count of frames done, which is one more than the zero-based frame.
        progress.advance(frame + 1);
    };
    renderFrameSequence(instance, input, range, calls);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

} // namespace vorlane::sim::cli
