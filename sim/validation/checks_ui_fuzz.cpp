// Level 6: random gestures over random but legal gradients; after every gesture the stops are still
// a gradient (count within 0..32, the first count triplets in position order, positions in 0..1).
#include "assembly/host.h"
#include "clean_shutdown.h"
#include "panel/control_panel.h"
#include "scenarios.h"
#include "streams/gradient_streams.h"
#include "validation.h"

#include <random>
#include <sstream>

namespace vorlane::sim {

namespace {

constexpr int kGestures = 400;

class GestureFuzzer {
public:
    GestureFuzzer(Instance& instance, uint64_t seed) : instance(instance), gradient(instance.streams()), random(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    // A legal gradient: any count of stops with any colours, opacities and positions.
    void randomGradient()
    {
        gradient.setStops(
            randomStops(gradient.tripletCount(), [this](int low, int high) { return between(low, high); }));
    }

    int stopCount() const { return gradient.stopCount(); }

    // A point inside the control most of the time, on the handle row often, sometimes outside.
    std::pair<int, int> randomPoint()
    {
        if (chance(0.15))
            return {between(-60, 460), between(-60, 160)};
        return {between(0, 399), chance(0.6) ? between(82, 99) : between(0, 99)};
    }

    // One gesture; describes it for the failure message.
    std::string gesture()
    {
        std::ostringstream what;
        ControlPanel panel(instance);
        if (chance(0.2)) {
            panel.draw(chance(0.5) ? PanelArea::Title : PanelArea::Control);
            what << "draw; ";
        }
        if (chance(0.2)) {
            const auto [x, y] = randomPoint();
            panel.cursor(chance(0.3) ? PanelArea::Title : PanelArea::Control, x, y);
            what << "cursor " << x << "," << y << "; ";
        }
        const auto [x, y] = randomPoint();
        const int clicks = chance(0.15) ? 2 : 1;
        const int drags = between(0, 6);
        const bool clickIsLast = drags == 0 && chance(0.5);
        if (clicks == 2)
            instance.host().queuePickerAnswer(chance(0.7) ? std::optional<PF_PixelFloat>(PF_PixelFloat{
                                                                between(0, 255) / 255.0f, between(0, 255) / 255.0f,
                                                                between(0, 255) / 255.0f, between(0, 255) / 255.0f})
                                                          : std::nullopt);
        panel.click(chance(0.1) ? PanelArea::Title : PanelArea::Control, x, y, clicks, clickIsLast);
        what << "click " << x << "," << y << " x" << clicks;
        for (int d = 0; d < drags; ++d) {
            const auto [dx, dy] =
                chance(0.2) ? std::pair<int, int>{between(-100, 500), between(-150, 250)} : randomPoint();
            const bool last = d == drags - 1 && chance(0.8);
            panel.drag(dx, dy, last);
            what << "; drag " << dx << "," << dy << (last ? " last" : "");
        }
        // The panel ends a gesture left open when it goes, as the mouse's release does.
        return what.str();
    }

    // Why the stops no longer form a gradient, or nothing.
    std::string broken(int countBefore) const { return gradient.invariantFailure(countBefore).value_or(""); }

private:
    Instance& instance;
    GradientStreams gradient;
    std::mt19937_64 random;
};

void fuzzedGesturesKeepAGradient(CheckContext& context)
{
    Host host(context.options.modulePath);
    Instance& instance = applyForCheck(host);
    GestureFuzzer fuzzer(instance, context.seed);
    int gestures = 0;
    for (int g = 0; g < kGestures; ++g) {
        if (fuzzer.chance(0.25))
            fuzzer.randomGradient();
        const int countBefore = fuzzer.stopCount();
        const std::string what = fuzzer.gesture();
        ++gestures;
        const std::string fault = fuzzer.broken(countBefore);
        require(fault.empty(), "gesture " + std::to_string(g) + " (" + what + "): " + fault);
    }
    requireCleanShutdown(host);
    context.figures = std::to_string(gestures) + " gestures";
}

} // namespace

std::vector<Check> uiFuzzChecks()
{
    return {
        {6, "fuzzed gestures keep the stops a gradient", true, fuzzedGesturesKeepAGradient},
    };
}

} // namespace vorlane::sim
