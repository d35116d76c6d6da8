#include "frame_export.h"

#include "png_file.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace vorlane::studio {

FrameExport::FrameExport(sim::Instance& target, sim::Layer& layer, const Composition& composition, std::string folder)
    : instance(target),
      input(layer),
      output(layer.width(), layer.height()),
      fps(composition.fps),
      total(composition.frameCount()),
      where(std::move(folder))
{
    std::filesystem::create_directories(where);
}

void FrameExport::writeNext()
{
    if (finished())
        return;
    const sim::CommandOutcome outcome = instance.render(written / fps, input, output);
    if (outcome.code != PF_Err_NONE)
        throw std::runtime_error("Render failed at frame " + std::to_string(written) + " with code " +
                                 std::to_string(outcome.code));
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%04d.png", written);
    sim::writeLayerPng(where + name, output);
    ++written;
}

} // namespace vorlane::studio
