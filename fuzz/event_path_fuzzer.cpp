// Bytes decoded into a legal gradient and a run of custom-UI events on the "Color Gradient"
// control. Once a gesture has run (every click builds an editor, which puts the stops in order), the
// stops must still form a gradient, and the host must have seen every suite, handle and drawing
// object given back.
//
// The host, the module and one applied instance live for the whole run. Each input starts from the
// instance as it was applied: the host puts its own copy of the parameter streams back, as Undo does,
// and after each input, when the effect's sequence data is no longer what it was, sets it down and up
// again from the flattened copy taken when it was applied, followed by Update parameters UI, as a
// host reopening the project does.
//
// One input in kFullSample (chosen by a hash of its bytes, so that a crash replays) runs as the host
// runs the panel in every respect: the draws it asks for are sent, both areas are drawn after its
// last event, and the effect's expressions are evaluated for every event's parameters. The others
// send no draws and run with the expressions switched off, as a user can: the control reads only the
// stops, which carry none, and drawing and evaluating expressions cost many times what the other
// events do.
//
// Every Event command the host sends is counted, and the count printed when the run ends. With
// VORLANE_FUZZ_EVENTS=N and VORLANE_FUZZ_STOP_FILE=PATH in the environment, and PATH given to
// libFuzzer as -stop_file, the target makes that file once N events have gone through, and libFuzzer
// ends the run within a second as it ends a timed one (scripts/run-fuzzer.sh sets the three).
#include "assembly/host.h"
#include "model/apply_effect.h"
#include "panel/control_panel.h"
#include "streams/gradient_streams.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace vorlane::sim;

// One input in this many runs as the host runs the panel in every respect.
constexpr uint32_t kFullSample = 64;

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool empty() const { return at >= size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
    int between(int low, int high) { return low + static_cast<int>(next() | next() << 8) % (high - low + 1); }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// Whether this input is one of the sample: a hash of its bytes, so the same input always decides the
// same way.
bool inFullSample(const uint8_t* data, size_t size)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % kFullSample == 0;
}

// The Event commands sent in this process, and the inputs that sent them.
struct EventCount {
    std::atomic<uint64_t> events{0};
    uint64_t inputs = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    void print() const
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "event_path_fuzzer: %llu events in %llu inputs, %.1f s (%.0f events/s)\n",
                     static_cast<unsigned long long>(events.load()), static_cast<unsigned long long>(inputs), seconds,
                     seconds > 0 ? static_cast<double>(events.load()) / seconds : 0.0);
    }
};

EventCount& eventCount()
{
    static EventCount* count = [] {
        auto* made = new EventCount;
        std::atexit([] { eventCount().print(); });
        watchCommands([](PF_Cmd cmd, bool sending) {
            if (sending && cmd == PF_Cmd_EVENT)
                ++eventCount().events;
        });
        return made;
    }();
    return *count;
}

// Once the events reach VORLANE_FUZZ_EVENTS, makes the file VORLANE_FUZZ_STOP_FILE names, which
// libFuzzer watches to end the run.
void stopOnceEnough(const EventCount& count)
{
    static const char* const target = std::getenv("VORLANE_FUZZ_EVENTS");
    static const char* const stopFile = std::getenv("VORLANE_FUZZ_STOP_FILE");
    static bool stopping = false;
    if (stopping || target == nullptr || stopFile == nullptr || count.events < std::strtoull(target, nullptr, 10))
        return;
    stopping = true;
    std::fprintf(stderr, "event_path_fuzzer: %s events reached, stopping\n", target);
    // libFuzzer stops on a file with something in it.
    if (std::FILE* file = std::fopen(stopFile, "w")) {
        std::fputs("enough events\n", file);
        std::fclose(file);
    }
}

// The host, its module (unloading it would take its coverage counters away) and the applied
// instance, made once, with what putting the instance back needs: its streams, its sequence data's
// bytes and a flattened copy of them as they were when the effect was applied.
struct Session {
    Host host{VORLANE_MODULE_PATH};
    Instance* instance = nullptr;
    ParamStreams appliedStreams;
    ParamStreams withoutExpressions; // the same with every expression switched off
    std::vector<uint8_t> appliedRecord;
    std::optional<std::vector<uint8_t>> appliedFlat;

    Session()
    {
        instance = applyEffect(host).instance;
        if (instance == nullptr || instance->sequenceFlatten(appliedFlat).code != PF_Err_NONE)
            std::abort();
        appliedStreams = withoutExpressions = instance->streams();
        for (int i = 0; i < withoutExpressions.count(); ++i)
            withoutExpressions.at(i).expressionEnabled = false;
        appliedRecord = host.handles().bytes(instance->sequenceData());
        host.log().clear();
    }

    // The sequence data as it was applied, and nothing of the last input left in the host: no
    // answer for the colour picker waiting, no calls in the log (which would otherwise grow for the
    // whole run, and make libFuzzer look for a leak after every input).
    void revert()
    {
        if (host.handles().bytes(instance->sequenceData()) != appliedRecord &&
            (instance->sequenceSetdown().code != PF_Err_NONE ||
             instance->sequenceResetup(appliedFlat).code != PF_Err_NONE ||
             instance->updateParamsUI().code != PF_Err_NONE))
            std::abort();
        host.forgetPickerAnswers();
        host.log().clear();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Session session;
    EventCount& count = eventCount();
    Host& host = session.host;
    Instance& instance = *session.instance;
    Bytes bytes(data, size);
    const bool full = inFullSample(data, size);
    instance.streams() = full ? session.appliedStreams : session.withoutExpressions;

    GradientStreams gradient(instance.streams());
    gradient.setStops(
        randomStops(gradient.tripletCount(), [&bytes](int low, int high) { return bytes.between(low, high); }));
    const int stopsBefore = gradient.stopCount();

    bool clicked = false;
    {
        ControlPanel panel(instance);
        while (!bytes.empty()) {
            const uint8_t kind = bytes.next();
            const PanelArea area = kind & 0x10 ? PanelArea::Title : PanelArea::Control;
            const int x = bytes.between(-50, 450);
            const int y = bytes.between(-50, 150);
            const bool last = kind & 0x20;
            switch (kind % 5) {
            case 0:
                if (kind & 0x40)
                    host.queuePickerAnswer(PF_PixelFloat{bytes.next() / 255.0f, bytes.next() / 255.0f,
                                                         bytes.next() / 255.0f, bytes.next() / 255.0f});
                panel.click(area, x, y, kind & 0x40 ? 2 : 1, last);
                clicked = true;
                break;
            case 1:
            case 2:
                panel.drag(x, y, last);
                break;
            case 3:
                panel.cursor(area, x, y);
                break;
            default:
                if (full)
                    panel.draw(area);
            }
        }
        if (full) {
            // What the last event left, as the panel shows it.
            panel.draw(PanelArea::Title);
            panel.draw(PanelArea::Control);
        }
    }
    ++count.inputs;
    if (clicked && gradient.invariantFailure(stopsBefore))
        std::abort();
    if (!host.breaches().empty())
        std::abort();
    // Put back at the end rather than at the start of the next input, so that what this input made
    // is let go within it: libFuzzer takes more allocations than releases in one input for a leak,
    // and runs it again to look.
    session.revert();
    stopOnceEnough(count);
    return 0;
}
