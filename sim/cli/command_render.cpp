#include "application.h"
#include "cli_context.h"
#include "expression_chain.h"
#include "host.h"
#include "png_file.h"
#include "scene_options.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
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

        std::filesystem::create_directories(*out);
        Layer output(input.width(), input.height());
        ProgressBar progress("Rendering", timing.frames);
        const auto started = std::chrono::steady_clock::now();
        for (int frame = 0; frame < timing.frames; ++frame) {
            const CommandOutcome outcome = instance.render(timing.secondsOf(frame), input, output);
            if (outcome.code != PF_Err_NONE)
                throw std::runtime_error("Render failed at frame " + std::to_string(frame) + " with code " +
                                         std::to_string(outcome.code));
            char name[32];
            std::snprintf(name, sizeof name, "frame_%04d.png", frame);
            writeLayerPng(*out + "/" + name, output);
            progress.advance(frame + 1);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        reportExpressionErrors(instance);
        std::cout << "Rendered " << timing.frames << " frame(s) of " << input.width() << " x " << input.height()
                  << " in " << seconds << " s into " << *out << "/\n";
    });
}

} // namespace vorlane::sim::cli
