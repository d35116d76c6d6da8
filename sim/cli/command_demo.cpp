/*
 * Adds the demo subcommand, which renders a fixed default scene and writes its frames, a timeline
 * picture of each frame's colour, a picture of the control panel and, when ffmpeg is found, videos
 * into one output folder. The output folder and file names are checked before the host is created,
 * so a bad path fails before any rendering. Each rendered frame adds one point to the timeline,
 * and the gradient drawn with it is sampled from the effect's own colour expression. Expression
 * errors, a timing summary and the written paths are reported at the end.
 */
#include "assembly/host.h"
#include "cli_context.h"
#include "file_arguments.h"
#include "frame_renderer.h"
#include "media/frame_names.h"
#include "media/video_encoder.h"
#include "number_options.h"
#include "panel/control_panel.h"
#include "scene_options.h"
#include "streams/expression_chain.h"
#include "timeline_picture.h"

#include <chrono>
#include <iostream>

namespace vorlane::sim::cli {

namespace {

// Stored in the scene options before they are bound to the command line.
constexpr int kDemoSeed = 7;
// The files the demo makes in its folder, beside the frames' folder.
constexpr char kTimelineName[] = "timeline.png";
constexpr char kPanelName[] = "panel.png";
constexpr char kVideoName[] = "demo"; // with each video's extension
constexpr int kScaleSamples = 201;

// The gradient as the colour mapping gives it: "Temp Color" evaluated by the host's expression
// engine for every "Intermediate" value from -100 to 100, with "Intermediate" held still.
GradientScale sampleGradient(Instance& instance)
{
    GradientScale scale;
    const int intermediate = instance.streams().indexOf("Intermediate");
    const int colour = instance.streams().indexOf("Temp Color");
    // Without either stream the scale stays empty.
    if (intermediate < 0 || colour < 0)
        return scale;
    ParamStream& stream = instance.streams().at(intermediate);
    // The whole stream is copied so that both the value and the expression switch can be put back
    // after sampling.
    const ParamStream saved = stream;
    // With its expression off, the value written below is the one used, which keeps Intermediate
    // held still as the function's comment describes.
    stream.expressionEnabled = false;
    for (int i = 0; i < kScaleSamples; ++i) {
        // Sample i gets -100 + 200 * i / 200, so i = 0 gives -100, i = 100 gives 0 and i = 200
        // gives 100.
        stream.def.u.fs_d.value = -100.0 + 200.0 * i / (kScaleSamples - 1);
        const PF_Pixel p = instance.expressions().valueAt(colour, instance.hostTime()).u.cd.value;
        scale.colours.push_back({p.red, p.green, p.blue});
    }
    // Restoring the copy leaves Intermediate as it was before sampling.
    stream = saved;
    return scale;
}

} // namespace

void addDemoCommand(CLI::App& app, CliContext& context)
{
    CLI::App* demo = app.add_subcommand("demo", "Render the built-in default scene: frames, a timeline picture, "
                                                "the panel and a video");
    demo->footer("Example:\n  vorlane-sim demo\n"
                 "The scene: the effect applied with its defaults and seed 7 to a 1280 x 720 soft-edged shape on\n"
                 "transparency, 5 seconds at 30 fps. Everything goes into out/demo/ (or --out).");
    auto options = std::make_shared<SceneOptions>();
    options->seed = kDemoSeed;
    auto out = std::make_shared<std::string>("out/demo");
    addSceneOptions(*demo, *options);
    demo->add_option("--out", *out, "Folder for everything the demo makes")->capture_default_str();

    demo->callback([&context, options, out] {
        const std::string framesFolder = *out + "/frames";
        const std::string videoPath = *out + "/" + kVideoName;
        checkOutputFolder(framesFolder);
        std::vector<std::string> files = {kTimelineName, kPanelName};
        for (const char* extension : kVideoExtensions)
            files.push_back(std::string(kVideoName) + extension);
        checkOutputFiles(*out, files);

        Host host(context.modulePath);
        Instance& instance = prepareInstance(host, *options);
        const FrameRange range = options->range();
        checkFrameFiles(framesFolder, range);
        Layer input = options->loadLayer();
        const auto started = std::chrono::steady_clock::now();

        // The frames an earlier demo wrote go, so that a shorter run leaves none of them behind.
        removeFramesIn(framesFolder);
        std::vector<TimelineFrame> timeline;
        // The callback runs for each rendered frame and keeps its time, colour and Intermediate
        // value for the timeline picture.
        renderFrames(instance, input, range, framesFolder, [&](const RenderedFrame& frame) {
            timeline.push_back(
                {frame.seconds, {frame.colour.red, frame.colour.green, frame.colour.blue}, frame.intermediate});
        });

        const int seedIndex = instance.streams().indexOf("Seed");
        // When indexOf finds no Seed stream, the text is a question mark.
        const std::string seed = seedIndex > 0 ? std::to_string(instance.streams().at(seedIndex).def.u.sd.value) : "?";
        const std::string timelinePath = *out + "/" + kTimelineName;
        writePicturePng(timelinePath, drawTimeline(timeline, sampleGradient(instance),
                                                   "Vorlane: the colour of every frame, seed " + seed + ", " +
                                                       std::to_string(range.frames) + " frames at " +
                                                       numberText(range.fps) + " fps"));

        const std::string panelPath = *out + "/" + kPanelName;
        writePicturePng(panelPath, ControlPanel(instance).drawPanel());

        std::vector<VideoFile> videos;
        // An empty path means ffmpeg was not found; no videos are then made and the summary says
        // so.
        const std::string ffmpeg = findFfmpeg();
        if (!ffmpeg.empty()) {
            // The bar counts encoder runs up to kVideoRuns and is advanced by the encoder's
            // callback.
            ProgressBar progress("Making videos", kVideoRuns);
            videos = encodeVideos(
                ffmpeg, framesFolder, range.fps, input.width(), input.height(), videoPath,
                [&progress](int runs) { progress.advance(runs); }, {}, options->background);
        }
        reportExpressionErrors(instance);

        // The elapsed time covers rendering, both pictures and video encoding, measured from just
        // before the old frames were removed.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "Vorlane demo: " << range.frames << " frames of " << input.width() << " x " << input.height()
                  << " at " << range.fps << " fps, seed " << seed << ", in " << seconds << " s\n"
                  << "  frames:   " << framesFolder << "/" << frameFileName(0) << " ... "
                  << frameFileName(range.frames - 1) << "\n"
                  << "  timeline: " << timelinePath << "\n"
                  << "  panel:    " << panelPath << "\n";
        if (ffmpeg.empty())
            std::cout << "  video:    not made (ffmpeg is not installed)\n";
        // Each attempted video is listed, with its kind and problem when it was not made.
        for (const VideoFile& video : videos) {
            if (video.made)
                std::cout << "  video:    " << video.path << "\n";
            else
                std::cout << "  video:    the " << video.kind << " was not made (" << video.problem << ")\n";
        }
    });
}

} // namespace vorlane::sim::cli
