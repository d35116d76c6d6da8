// Bytes decoded into a legal gradient and a run of custom-UI events on the "Color Gradient"
// control. Once a gesture has run (every click builds an editor, which puts the stops in order), the
// stops must still form a gradient, and the host must have seen every suite, handle and drawing
// object given back.
#include "assembly/host.h"
#include "model/apply_effect.h"
#include "panel/control_panel.h"
#include "streams/gradient_streams.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace vorlane::sim;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto host = std::make_unique<Host>(VORLANE_MODULE_PATH);
    static Instance* instance = applyEffect(*host).instance;
    Bytes bytes(data, size);

    GradientStreams gradient(instance->streams());
    gradient.setStops(
        randomStops(gradient.tripletCount(), [&bytes](int low, int high) { return bytes.between(low, high); }));
    const int count = gradient.stopCount();

    bool clicked = false;
    {
        ControlPanel panel(*instance);
        while (!bytes.empty()) {
            const uint8_t kind = bytes.next();
            const PanelArea area = kind & 0x10 ? PanelArea::Title : PanelArea::Control;
            const int x = bytes.between(-50, 450);
            const int y = bytes.between(-50, 150);
            const bool last = kind & 0x20;
            switch (kind % 5) {
            case 0:
                if (kind & 0x40)
                    host->queuePickerAnswer(PF_PixelFloat{bytes.next() / 255.0f, bytes.next() / 255.0f,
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
                panel.draw(area);
            }
        }
    }
    if (clicked && gradient.invariantFailure(count))
        std::abort();
    if (!host->breaches().empty())
        std::abort();
    return 0;
}
