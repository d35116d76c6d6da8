#include "assembly/host.h"
#include "cli_context.h"
#include "frame_renderer.h"
#include "scene_options.h"

#include <iostream>

namespace vorlane::sim::cli {

void addRenderCommand(CLI::App& app, CliContext& context)
{
    CLI::App* render = app.add_subcommand("render", "Apply the effect to a layer and render frames to PNG files "
                                                    "(with alpha)");
    render->footer("Examples:\n"
                   "  vorlane-sim render --duration 2 --out out/frames\n"
                   "  vorlane-sim render --layer logo.png --seed 42 --start 1 --duration 0.5 --fps 24\n"
                   "Frames are written as OUT/frame_0000.png, frame_0001.png, ...");
    auto options = std::make_shared<SceneOptions>();
    auto out = std::make_shared<std::string>("out/render");
    addSceneOptions(*render, *options);
    render->add_option("--out", *out, "Folder for the frames (created when missing)")->capture_default_str();

    render->callback([&context, options, out] {
        const SceneTiming timing = options->timing();
        Layer input = options->loadLayer();
        Host host(context.modulePath);
        Instance& instance = prepareInstance(host, *options);
        const double seconds = renderFrames(instance, input, timing, *out);
        reportExpressionErrors(instance);
        std::cout << "Rendered " << timing.frames << " frame(s) of " << input.width() << " x " << input.height()
                  << " in " << seconds << " s into " << *out << "/\n";
    });
}

} // namespace vorlane::sim::cli
