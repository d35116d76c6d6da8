/*
 * Adds the panel subcommand, which draws the effect-controls panel for a project or a freshly
 * applied effect at a chosen time and writes it as a PNG. Any breaches of the host's rules
 * recorded during the run are then printed and make the exit status 1, though the picture is still
 * written.
 */
#include "assembly/host.h"
#include "cli_context.h"
#include "file_arguments.h"
#include "media/png_file.h"
#include "number_options.h"
#include "panel/control_panel.h"
#include "scene_options.h"

#include <iostream>

namespace vorlane::sim::cli {

void addPanelCommand(CLI::App& app, CliContext& context)
{
    CLI::App* panel = app.add_subcommand("panel", "Draw the effect-controls panel as the host shows it, to a PNG "
                                                  "file");
    panel->footer("Examples:\n"
                  "  vorlane-sim panel\n"
                  "  vorlane-sim panel --project my.vorlane.json --time 2.5 --out out/my_panel.png\n"
                  "The panel shows every visible parameter's name and value; the \"Color Gradient\" control\n"
                  "(its preview bar and the gradient editor under it) is drawn by the effect itself.");
    auto project = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>("out/panel.png");
    auto seconds = std::make_shared<double>(0.0);
    panel
        ->add_option("--project", *project,
                     "Open this project instead of applying the effect afresh (- reads it "
                     "from standard input)")
        ->check(inputFile());
    panel->add_option("--out", *out, "The PNG file to write (its folder is created when missing)")
        ->capture_default_str();
    panel->add_option("--time", *seconds, "The time in seconds whose values the panel shows")
        ->check(hostSeconds())
        ->capture_default_str();

    panel->callback([&context, project, out, seconds] {
        checkOutputFile(*out, "--out", true);
        Host host(context.modulePath);
        Instance& instance = openOrApply(host, *project);
        // Set before drawing, so the panel shows the values at that time.
        instance.setTime(*seconds);

        RgbPicture picture;
        {
            ControlPanel controls(instance);
            picture = controls.drawPanel();
        }
        // The folder is made only after drawing succeeds, so a run that fails earlier leaves no
        // new folder behind.
        makeFolderFor(*out);
        writePicturePng(*out, picture);

        const auto breaches = host.breaches();
        for (const Breach& breach : breaches)
            std::cerr << "breach of the host's rules: " << breach.message << "\n";
        if (!breaches.empty())
            context.exitCode = kEffectOrHostFailed;
        std::cout << "Wrote the panel (" << picture.width << " x " << picture.height << ") to " << *out << "\n";
    });
}

} // namespace vorlane::sim::cli
