// Playback as a person sees it in the studio's window, maximized on a 1920 × 1080 screen: the frame
// the playback timer shows, and the areas the views marked painted at the display's pixels, as
// JUCE's X11 peer paints them.
// Held to a frame at the composition's rate, and to a 60 Hz display's frame, each waited out on the
// clock in the same run.
#include "bench_registry.h"
#include "bench_table.h"

#include "document.h"
#include "peer_painting.h"
#include "realtime_playback.h"
#include "studio_view.h"
#include "window_renderer.h"

#include <memory>
#include <thread>

namespace vorlane::bench {

namespace {

constexpr auto kFrameAt30 = std::chrono::nanoseconds(1'000'000'000 / 30);
// The window's content on a maximized 1920 × 1080 screen, under the window's menu bar.
constexpr int kScreenWidth = 1920;
constexpr int kContentHeight = 1080 - 24;

struct MaximizedStudio {
    MaximizedStudio(sim::Layer layer, int displayScale,
                    studio::ViewerResolution resolution = studio::ViewerResolution::Full)
        : doc(VORLANE_MODULE_PATH, std::move(layer))
    {
        view.setLookAndFeel(&look); // the studio's window's look
        view.setBounds(0, 0, kScreenWidth, kContentHeight);
        window = std::make_unique<test::PeerPainting>(view, displayScale);
        window->paintWhole(); // the viewer learns the display's scale as it paints
        view.setResolution(resolution);
        window->paintWhole();
    }

    // What the playback timer does for a frame, then the views it changed painted, as the window's
    // peer paints the areas they marked: the viewer (the part of the picture that changed and its
    // caption), the panel's rows that changed ("Color Out"), the transport (the rate reached) and the
    // timeline (the current frame).
    void showAndDraw(int frame)
    {
        view.seek(frame % doc.composition().frameCount());
        window->paintMarked();
    }

    juce::ScopedJuceInitialiser_GUI gui;
    studio::Document doc;
    juce::ApplicationCommandManager commands;
    studio::WindowLook look;
    studio::StudioView view{doc, commands};
    std::unique_ptr<test::PeerPainting> window;
};

void frameAt30(benchmark::State& state)
{
    for (auto _ : state)
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + kFrameAt30);
}

// The built-in layer (a shape on transparency, of which about half the viewer's picture changes
// from frame to frame) made opaque, so that all of the picture changes.
sim::Layer opaqueLayer(int width, int height)
{
    sim::Layer layer = sim::makeDefaultLayer(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            layer.at(x, y).alpha = 255;
    return layer;
}

void playbackFrame(benchmark::State& state, sim::Layer layer, int scale,
                   studio::ViewerResolution resolution = studio::ViewerResolution::Full)
{
    MaximizedStudio s(std::move(layer), scale, resolution);
    int frame = 0;
    for (auto _ : state)
        s.showAndDraw(++frame);
}

// 10 s played on the clock, each frame shown and the window drawn, counting the frames dropped.
void playbackInRealTime(benchmark::State& state, int scale)
{
    MaximizedStudio s(sim::makeDefaultLayer(1920, 1080), scale);
    for (auto _ : state)
        state.counters["dropped"] =
            static_cast<double>(playTenSeconds(s.doc, [&s](int frame) { s.showAndDraw(frame); }));
}

// A drag on the gradient while playing: the drag event with the views it changes, then the next
// frame shown and the window drawn.
void dragWhilePlaying(benchmark::State& state)
{
    MaximizedStudio s(sim::makeDefaultLayer(1920, 1080), 1);
    s.doc.beginGesture();
    s.doc.panel().click(sim::PanelArea::Control, 12, 90, 1, false); // the first stop's handle
    int step = 0;
    int frame = 0;
    for (auto _ : state) {
        const int x = 12 + (step < 20 ? step : 40 - step) * 2;
        step = (step + 1) % 40;
        if (s.doc.panel().drag(x, 90, false).outcome.code != PF_Err_NONE) {
            state.SkipWithError("a drag event failed");
            break;
        }
        s.view.documentChanged(false);
        s.showAndDraw(++frame);
    }
    s.doc.panel().drag(12, 90, true);
    s.doc.endGesture();
}

} // namespace

void registerViewerBenchmarks()
{
    addBenchmark("viewer/frame-at-30", "a 30 fps frame, waited out", Goal::baseline(), frameAt30);
    Goal reportAt30 = Goal::baseline();
    reportAt30.ratios = {"viewer/frame-at-30"};
    for (const int scale : {1, 2}) {
        const std::string at = "maximized x" + std::to_string(scale);
        addBenchmark("viewer/playback/1080/" + std::to_string(scale), "viewer 1080p Full, " + at + ": frame",
                     Goal::timesAtMost(0.5, {"viewer/frame-at-30"}), [scale](benchmark::State& state) {
                         playbackFrame(state, sim::makeDefaultLayer(1920, 1080), scale);
                     });
        addBenchmark("viewer/playback/1080/opaque/" + std::to_string(scale),
                     "viewer 1080p Full opaque, " + at + ": frame", reportAt30,
                     [scale](benchmark::State& state) { playbackFrame(state, opaqueLayer(1920, 1080), scale); });
        addBenchmark("viewer/realtime/" + std::to_string(scale), "viewer 1080p Full, " + at + ": 10 s dropped",
                     Goal::counterAtMost("dropped", 0.0, "frames"),
                     [scale](benchmark::State& state) { playbackInRealTime(state, scale); });
    }
    addBenchmark("viewer/playback/2160/auto", "viewer 2160p Auto, maximized x1: frame",
                 Goal::timesAtMost(0.5, {"studio/display-frame"}), [](benchmark::State& state) {
                     playbackFrame(state, sim::makeDefaultLayer(3840, 2160), 1, studio::ViewerResolution::Auto);
                 });
    Goal report = Goal::baseline();
    report.ratios = {"studio/display-frame"};
    addBenchmark("viewer/playback/2160/full", "viewer 2160p Full, maximized x1: frame", report,
                 [](benchmark::State& state) { playbackFrame(state, sim::makeDefaultLayer(3840, 2160), 1); });
    addBenchmark("viewer/drag-while-playing", "viewer drag while playing, maximized x1",
                 Goal::timesAtMost(1.0, {"viewer/frame-at-30"}), dragWhilePlaying);
}

} // namespace vorlane::bench
