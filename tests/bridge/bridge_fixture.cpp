/*
 * Implements the BridgeTest fixture. SetUp loads a host, applies the effect and opens the panel;
 * TearDown closes the panel before checking the host's shutdown. The stop helpers read and write
 * the host's streams at the gradient's indices, which are worked out here from count index 8.
 * drawWithFrame sends one draw event to the instance, with a Drawbot session spanning the whole
 * canvas.
 */
#include "bridge_fixture.h"

#include "drawbot_session.h"

namespace vorlane::sim::test {

namespace {
// The index of the Color Gradient count. Triplet t's colour, opacity and position follow at 9 +
// 3t, 10 + 3t and 11 + 3t.
constexpr int kCount = 8;
int colourIndex(int t) { return kCount + 1 + 3 * t; }
int opacityIndex(int t) { return kCount + 2 + 3 * t; }
int positionIndex(int t) { return kCount + 3 + 3 * t; }
} // namespace

void BridgeTest::SetUp()
{
    host = loadHost();
    instance = &applyOk(*host);
    panel = std::make_unique<ControlPanel>(*instance);
}

void BridgeTest::TearDown()
{
    // The panel is released first, so its teardown runs before the host's shutdown is checked.
    panel.reset();
    expectCleanShutdown(*host);
}

int BridgeTest::stopCount() const
{
    return instance->streams().at(kCount).def.u.sd.value;
}

StopParams BridgeTest::stop(int t) const
{
    const ParamStreams& streams = instance->streams();
    return StopParams{streams.at(positionIndex(t)).def.u.fs_d.value, streams.at(colourIndex(t)).def.u.cd.value,
                      streams.at(opacityIndex(t)).def.u.fs_d.value};
}

void BridgeTest::setStops(const std::vector<StopParams>& stops)
{
    // The count is set first, then each triplet in turn. ASSERT_TRUE leaves setStops at the first
    // set the instance refuses.
    ASSERT_TRUE(instance->setParam(kCount, ParamValue::ofNumber(static_cast<double>(stops.size()))));
    for (size_t t = 0; t < stops.size(); ++t) {
        const int i = static_cast<int>(t);
        ASSERT_TRUE(instance->setParam(positionIndex(i), ParamValue::ofNumber(stops[t].position)));
        ASSERT_TRUE(instance->setParam(colourIndex(i), ParamValue::ofColour(stops[t].colour)));
        ASSERT_TRUE(instance->setParam(opacityIndex(i), ParamValue::ofNumber(stops[t].opacity)));
    }
}

CommandOutcome BridgeTest::drawWithFrame(PF_EffectArea area, PF_Rect frame, RgbPicture& canvas, A_long* evtOutFlags)
{
    PF_EventExtra extra{};
    extra.e_type = PF_Event_DRAW;
    // Addressed to the count parameter's index, the parameter that owns the custom control.
    extra.effect_win.index = kCount;
    extra.effect_win.area = area;
    extra.effect_win.current_frame = frame;
    DrawbotSession session(*host, canvas, CanvasRect{0, 0, canvas.width, canvas.height});
    extra.contextH = session.context();
    const CommandOutcome outcome = instance->event(extra);
    // Copied out only when a caller asks for it; a null pointer means the flags are ignored.
    if (evtOutFlags != nullptr)
        *evtOutFlags = extra.evt_out_flags;
    return outcome;
}

const HostCall* findCall(const std::vector<HostCall>& calls, const std::string& name)
{
    for (const HostCall& call : calls)
        if (call.name == name)
            return &call;
    return nullptr;
}

RgbPicture filledPicture(int width, int height, uint8_t red, uint8_t green, uint8_t blue)
{
    RgbPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < picture.rgb.size(); i += 3) {
        picture.rgb[i] = red;
        picture.rgb[i + 1] = green;
        picture.rgb[i + 2] = blue;
    }
    return picture;
}

int handleLeft(double position)
{
    // Truncates toward zero: position 0 gives 6, position 0.5 gives 195, and position 1 gives 384.
    return static_cast<int>(378.0 * position + 6.0);
}

} // namespace vorlane::sim::test
