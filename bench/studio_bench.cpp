// The studio's work per event on a 1920 × 1080 layer, against a 60 Hz display's frame: a drag on the
// gradient until the panel (at one and at two pixels to a point) and the viewer's image are ready to
// show; a frame of playback at 30 fps
// rendered and made ready; and 10 s of real-time playback, which must drop no frame. The display's
// frame is a time the user sees, whatever the machine's speed: its baseline waits it out on the
// clock in the same run.
#include "bench_registry.h"
#include "bench_table.h"

#include "document.h"
#include "picture_image.h"
#include "realtime_playback.h"
#include "timeline_colours.h"
#include "viewer_frame.h"

#include <thread>

namespace vorlane::bench {

namespace {

constexpr auto kDisplayFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
constexpr int kFullHdWidth = 1920;
constexpr int kFullHdHeight = 1080;

struct Studio {
    studio::Document doc{VORLANE_MODULE_PATH, sim::makeDefaultLayer(kFullHdWidth, kFullHdHeight)};
    studio::ViewerFrame viewer;
    juce::Image panel;

    // What the studio's views do after a change: the panel drawn again, the viewer's frame rendered,
    // the timeline strip's colours evaluated (the viewer's picture is made as it paints).
    void viewsAfterChange(bool withTimeline)
    {
        panel = studio::imageOfPicture(doc.panel().drawPanel());
        viewer.render(doc.instance(), doc.layer(), doc.instance().time());
        if (withTimeline)
            benchmark::DoNotOptimize(
                studio::frameColours(doc.instance(), doc.composition().fps, doc.composition().frameCount()));
        doc.host().log().clear();
    }
};

void displayFrame(benchmark::State& state)
{
    for (auto _ : state)
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + kDisplayFrame);
}

// A drag with the panel drawn at the display's scale.
void gradientDrag(benchmark::State& state, int displayScale)
{
    Studio s;
    s.doc.panel().setDisplayScale(displayScale);
    s.doc.instance().setTime(1.0);
    s.doc.beginGesture();
    s.doc.panel().click(sim::PanelArea::Control, 12, 90, 1, false); // the first stop's handle
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 40 pixels, as a hand drags.
        const int x = 12 + (step < 20 ? step : 40 - step) * 2;
        step = (step + 1) % 40;
        const sim::PanelEventResult result = s.doc.panel().drag(x, 90, false);
        if (result.outcome.code != PF_Err_NONE) {
            state.SkipWithError("a drag event failed");
            break;
        }
        s.viewsAfterChange(true);
    }
    s.doc.panel().drag(12, 90, true);
    s.doc.endGesture();
}

void playbackFrame(benchmark::State& state)
{
    Studio s;
    int frame = 0;
    for (auto _ : state) {
        s.doc.instance().setTime(frame / s.doc.composition().fps);
        frame = (frame + 1) % s.doc.composition().frameCount();
        s.viewsAfterChange(false);
    }
}

// 10 s played on the clock, counting the frames dropped.
void playbackInRealTime(benchmark::State& state)
{
    Studio s;
    s.viewsAfterChange(false); // what the studio has done before a user presses Play
    for (auto _ : state) {
        const long dropped = playTenSeconds(s.doc, [&s](int frame) {
            s.doc.setCurrentFrame(frame);
            s.viewsAfterChange(false);
        });
        state.counters["dropped"] = static_cast<double>(dropped);
    }
}

} // namespace

void registerStudioBenchmarks()
{
    addBenchmark("studio/display-frame", "a 60 Hz display's frame, waited out", Goal::baseline(), displayFrame);
    for (const int scale : {1, 2})
        addBenchmark("studio/drag/" + std::to_string(scale),
                     "studio: gradient drag, 1920x1080, panel x" + std::to_string(scale),
                     Goal::timesAtMost(1.0, {"studio/display-frame"}),
                     [scale](benchmark::State& state) { gradientDrag(state, scale); });
    addBenchmark("studio/playback", "studio: playback frame, 1920x1080, ready to show",
                 Goal::timesAtMost(0.5, {"studio/display-frame"}), playbackFrame);
    addBenchmark("studio/realtime", "studio: 10 s of playback at 30 fps, frames dropped",
                 Goal::counterAtMost("dropped", 0.0, "frames"), playbackInRealTime);
}

} // namespace vorlane::bench
