// Playback as a person sees it in the studio's window, maximized on a 1920 × 1080 screen: the frame
// the playback timer shows, and the areas the views marked painted at the display's pixels, as
// JUCE's X11 peer paints them (an image with alpha of the window's size in pixels, under the
// display's scale, each area cleared first).
// Held to a frame at the composition's rate, and to a 60 Hz display's frame, each waited out on the
// clock in the same run.
#include "bench_registry.h"
#include "bench_table.h"

#include "document.h"
#include "realtime_playback.h"
#include "studio_view.h"

#include <thread>
#include <utility>

namespace vorlane::bench {

namespace {

constexpr auto kFrameAt30 = std::chrono::nanoseconds(1'000'000'000 / 30);
// The window's content on a maximized 1920 × 1080 screen, under the window's menu bar.
constexpr int kScreenWidth = 1920;
constexpr int kContentHeight = 1080 - 24;

// The areas the views mark for painting again, collected as the window's peer collects them: a
// component that holds a cached image tells it of every repaint asked of it or of its children.
class MarkedAreas : public juce::CachedComponentImage {
public:
    explicit MarkedAreas(juce::Component& c) : component(c) {}

    // The areas marked since the last call.
    juce::RectangleList<int> take() { return std::exchange(areas, {}); }

    bool invalidateAll() override
    {
        areas.add(component.getLocalBounds());
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.add(area);
        return true;
    }
    void paint(juce::Graphics&) override {}
    void releaseResources() override {}

private:
    juce::Component& component;
    juce::RectangleList<int> areas;
};

struct MaximizedStudio {
    MaximizedStudio(int layerWidth, int layerHeight, int displayScale,
                    studio::ViewerResolution resolution = studio::ViewerResolution::Full)
        : doc(VORLANE_MODULE_PATH, sim::makeDefaultLayer(layerWidth, layerHeight)),
          scale(displayScale),
          screen(juce::Image::ARGB, kScreenWidth * displayScale, kContentHeight * displayScale, false,
                 juce::SoftwareImageType())
    {
        view.setBounds(0, 0, kScreenWidth, kContentHeight);
        view.setVisible(true); // as in its window: a hidden component marks nothing
        view.setCachedComponentImage(marked);
        draw(true); // the viewer learns the display's scale as it paints
        view.setResolution(resolution);
        draw(true);
    }

    // What the playback timer does for a frame, then the window painted.
    void showAndDraw(int frame)
    {
        view.seek(frame % doc.composition().frameCount());
        draw();
    }

    // The views a frame changes painted, as the window's peer paints the areas they marked: the
    // viewer, the panel's rows that changed ("Color Out"), the transport (the rate reached) and the
    // timeline (the current frame).
    void draw(bool whole = false)
    {
        const juce::RectangleList<int> changed = marked->take();
        for (const juce::Rectangle<int>& area : changed)
            screen.clear(area * scale);
        juce::Graphics g(screen);
        g.addTransform(juce::AffineTransform::scale(static_cast<float>(scale)));
        if (!whole)
            g.reduceClipRegion(changed);
        view.paintEntireComponent(g, true);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    studio::Document doc;
    juce::ApplicationCommandManager commands;
    studio::StudioView view{doc, commands};
    MarkedAreas* marked = new MarkedAreas(view); // the view owns it
    int scale;
    juce::Image screen;
};

void frameAt30(benchmark::State& state)
{
    for (auto _ : state)
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + kFrameAt30);
}

void playbackFrame(benchmark::State& state, int width, int height, int scale,
                   studio::ViewerResolution resolution = studio::ViewerResolution::Full)
{
    MaximizedStudio s(width, height, scale, resolution);
    int frame = 0;
    for (auto _ : state)
        s.showAndDraw(++frame);
}

// 10 s played on the clock, each frame shown and the window drawn, counting the frames dropped.
void playbackInRealTime(benchmark::State& state, int scale)
{
    MaximizedStudio s(1920, 1080, scale);
    for (auto _ : state)
        state.counters["dropped"] =
            static_cast<double>(playTenSeconds(s.doc, [&s](int frame) { s.showAndDraw(frame); }));
}

// A drag on the gradient while playing: the drag event with the views it changes, then the next
// frame shown and the window drawn.
void dragWhilePlaying(benchmark::State& state)
{
    MaximizedStudio s(1920, 1080, 1);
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
    for (const int scale : {1, 2}) {
        const std::string at = "maximized x" + std::to_string(scale);
        addBenchmark("viewer/playback/1080/" + std::to_string(scale), "viewer 1080p Full, " + at + ": frame",
                     Goal::timesAtMost(0.5, {"viewer/frame-at-30"}),
                     [scale](benchmark::State& state) { playbackFrame(state, 1920, 1080, scale); });
        addBenchmark("viewer/realtime/" + std::to_string(scale), "viewer 1080p Full, " + at + ": 10 s dropped",
                     Goal::counterAtMost("dropped", 0.0, "frames"),
                     [scale](benchmark::State& state) { playbackInRealTime(state, scale); });
    }
    addBenchmark("viewer/playback/2160/auto", "viewer 2160p Auto, maximized x1: frame",
                 Goal::timesAtMost(0.5, {"studio/display-frame"}),
                 [](benchmark::State& state) { playbackFrame(state, 3840, 2160, 1, studio::ViewerResolution::Auto); });
    Goal report = Goal::baseline();
    report.ratios = {"studio/display-frame"};
    addBenchmark("viewer/playback/2160/full", "viewer 2160p Full, maximized x1: frame", report,
                 [](benchmark::State& state) { playbackFrame(state, 3840, 2160, 1); });
    addBenchmark("viewer/drag-while-playing", "viewer drag while playing, maximized x1",
                 Goal::timesAtMost(1.0, {"viewer/frame-at-30"}), dragWhilePlaying);
}

} // namespace vorlane::bench
