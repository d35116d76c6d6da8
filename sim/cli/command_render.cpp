/*
 * Adds the render subcommand. Its callback checks the output folder, prepares an effect instance
 * from the scene options and numbers the frame range. It then checks each frame's file, loads the
 * layer, renders and reports. The option values live in shared_ptrs that the callback captures,
 * because CLI11 writes into them during parsing, after addRenderCommand has returned; context is
 * captured by reference and must outlive the app.
 */
#include "assembly/host.h"
#include "cli_context.h"
#include "file_arguments.h"
#include "frame_numbering.h"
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
                   "One render split across two machines, joined into one sequence in one folder:\n"
                   "  vorlane-sim render --seed 42 --start 0 --duration 2 --composition-numbers --out out\n"
                   "  vorlane-sim render --seed 42 --start 2 --duration 2 --composition-numbers --out out\n"
                   "Frames are written as OUT/frame_0000.png, frame_0001.png, ... (from 0 unless numbered\n"
                   "otherwise; past 9999 with more digits). Frames in OUT under other numbers are left as they are.");
    auto options = std::make_shared<SceneOptions>();
    auto numbering = std::make_shared<FrameNumbering>();
    auto out = std::make_shared<std::string>("out/render");
    addSceneOptions(*render, *options);
    addFrameNumberingOptions(*render, *numbering);
    render->add_option("--out", *out, "Folder for the frames (created when missing)")->capture_default_str();

    render->callback([&context, options, numbering, out] {
        // This runs before the host is built, so a bad --out is refused before any other work is
        // done.
        checkOutputFolder(*out);
        Host host(context.modulePath);
        Instance& instance = prepareInstance(host, *options);
        // Numbering can throw for a negative or too large frame number. It comes before
        // checkFrameFiles because the file names depend on the numbers.
        const FrameRange range = numbered(options->range(), *numbering);
        checkFrameFiles(*out, range);
        Layer input = options->loadLayer();
        const double seconds = renderFrames(instance, input, range, *out);
        reportExpressionErrors(instance);
        std::cout << "Rendered " << range.frames << " frame(s) of " << input.width() << " x " << input.height()
                  << " in " << seconds << " s into " << *out << "/\n";
    });
}

} // namespace vorlane::sim::cli
