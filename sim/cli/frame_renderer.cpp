#include "frame_renderer.h"

#include "files/frame_names.h"
#include "panel/png_file.h"
#include "streams/expression_chain.h"

#include <chrono>
#include <filesystem>

namespace vorlane::sim::cli {

double renderFrames(Instance& instance, Layer& input, const SceneTiming& timing, const std::string& folder,
                    const std::function<void(const RenderedFrame&)>& onFrame)
{
    std::filesystem::create_directories(folder);
    const int colourIndex = instance.streams().indexOf("Temp Color");
    const int intermediateIndex = instance.streams().indexOf("Intermediate");
    Layer output(input.width(), input.height());
    ProgressBar progress("Rendering", timing.frames);
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 0; frame < timing.frames; ++frame) {
        const double seconds = timing.secondsOf(frame);
        const CommandOutcome outcome = instance.render(seconds, input, output);
        if (outcome.code != PF_Err_NONE)
            throw std::runtime_error("Render failed at frame " + std::to_string(frame) + " with code " +
                                     std::to_string(outcome.code));
        writeLayerPng(folder + "/" + frameFileName(frame), output);
        if (onFrame) {
            const A_long time = toHostTime(seconds);
            RenderedFrame rendered{frame, seconds, {}, 0.0};
            if (colourIndex > 0)
                rendered.colour = instance.expressions().valueAt(colourIndex, time).u.cd.value;
            if (intermediateIndex > 0)
                rendered.intermediate = instance.expressions().valueAt(intermediateIndex, time).u.fs_d.value;
            onFrame(rendered);
        }
        progress.advance(frame + 1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

} // namespace vorlane::sim::cli
