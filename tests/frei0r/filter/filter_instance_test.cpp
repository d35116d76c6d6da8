// One filter instance against the simulated host: the same parameters give the same frames, byte for
// byte, whatever order, threads or time unit the frames come in.
#include "filter_instance.h"
#include "filter_parameters.h"
#include "gradient_text.h"
#include "model/layer.h"
#include "params/parameter_indices.h"
#include "sim_fixture.h"
#include "streams/gradient_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <thread>

namespace vorlane::frei0r {
namespace {

// 16 × 8 gives 128 pixels, so i * 255 / 127 in rgbaLayer runs alpha from 0 at i = 0 to 255 at i =
// 127.
constexpr int kWidth = 16;
constexpr int kHeight = 8;

// Alpha that runs through every value, with red, green and blue that must not survive.
std::vector<std::uint32_t> rgbaLayer()
{
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The bytes are laid out in memory as R, G, B, A, and memcpy keeps that byte order on
        // every endianness.
        const unsigned char bytes[4] = {static_cast<unsigned char>(i * 7), static_cast<unsigned char>(i * 13),
                                        static_cast<unsigned char>(i * 29), static_cast<unsigned char>(i * 255 / 127)};
        std::memcpy(&pixels[i], bytes, 4);
    }
    return pixels;
}

sim::Layer hostLayer(const std::vector<std::uint32_t>& rgba)
{
    sim::Layer layer(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned char b[4];
            std::memcpy(b, &rgba[static_cast<size_t>(y * kWidth + x)], 4);
            // The host's pixel takes alpha first, so the RGBA bytes are reordered into it.
            layer.at(x, y) = PF_Pixel{b[3], b[0], b[1], b[2]};
        }
    return layer;
}

std::vector<std::uint32_t> rgbaOf(const sim::Layer& layer)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const PF_Pixel p = layer.at(x, y);
            // The host pixel is turned back into RGBA memory order so that the two vectors compare
            // byte for byte.
            const unsigned char b[4] = {p.red, p.green, p.blue, p.alpha};
            std::uint32_t word = 0;
            std::memcpy(&word, b, 4);
            pixels.push_back(word);
        }
    return pixels;
}

// A scene as the filter's parameters; the simulated host is given the same in the effect's units.
struct Scene {
    const char* name;
    // These are in the filter's own units; applyToHost converts them to the effect's units.
    double frequency, amplitude, seed;
    bool loop;
    double loopTime;
    const char* gradient;
    // The times in seconds at which both sides render; they may be negative or out of order.
    std::vector<double> seconds;
};

// NoStops gives an empty gradient text, and PartWayAndBeforeZero includes a time before zero.
const Scene kScenes[] = {
    {"Defaults", 0.005, 1.0, 0.0001, false, 0.005, "0000ff/100/0 ff0000/100/1", {0.0, 0.5, 1.0, 2.5, 4.0}},
    {"LoopWithFourStops",
     0.03,
     0.8,
     0.01234,
     true,
     0.0015,
     "000000/100/0 ff8000/40/0.3 20ff40/100/0.6 ffffff/75/1",
     {0.0, 0.2, 1.5, 1.7, 3.0, 7.25}},
    {"PartWayAndBeforeZero", 0.02, 0.5, 0.42, false, 0.005, "102030/100/0 f0e0d0/100/1", {-1.0, 12.5, 100.04}},
    {"NoStops", 0.005, 1.0, 0.0001, false, 0.005, "", {0.0, 1.0}},
};

// GoogleTest calls this to print a Scene, so failures name the scene instead of dumping its bytes.
void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

void applyToFilter(FilterInstance& filter, const Scene& scene)
{
    // The order follows the filter's parameter indices 0 to 4. The gradient is set apart by its
    // own index.
    const double numbers[] = {scene.frequency, scene.amplitude, scene.seed, scene.loop ? 1.0 : 0.0, scene.loopTime};
    for (int i = 0; i < 5; ++i)
        filter.setNumber(i, numbers[i]);
    filter.setText(kGradientParameter, scene.gradient);
}

void applyToHost(sim::Instance& instance, const Scene& scene)
{
    const auto& parameters = filterParameters();
    const double numbers[] = {scene.frequency, scene.amplitude, scene.seed, scene.loop ? 1.0 : 0.0, scene.loopTime};
    for (int i = 0; i < 5; ++i) {
        // The switch goes to the host as a boolean. Every other number is converted to the
        // effect's units by effectValue.
        const sim::ParamValue value = parameters[i].kind == ParameterKind::Switch
                                          ? sim::ParamValue::ofBoolean(scene.loop)
                                          : sim::ParamValue::ofNumber(effectValue(parameters[i], numbers[i]));
        // The host's parameters are addressed by effectIndex, its own numbering, not by the
        // filter's index.
        ASSERT_TRUE(instance.setParam(parameters[i].effectIndex, value)) << parameters[i].name;
    }
    // The host gets the same stops the filter's text reader produces, so both sides share one
    // reading of the gradient.
    ASSERT_TRUE(sim::GradientStreams(instance.streams()).setStops(readGradientText(scene.gradient).stops));
}

class FilterAgainstHost : public ::testing::TestWithParam<Scene> {};

TEST_P(FilterAgainstHost, FillsEveryFrameAsTheSimulatedHostRendersIt)
{
    const Scene& scene = GetParam();
    std::ostringstream messages;
    // A time scale of 1.0 takes times as seconds. Any message the filter writes goes to the
    // stream, which must stay empty here.
    FilterInstance filter(kWidth, kHeight, 1.0, messages);
    applyToFilter(filter, scene);

    auto host = sim::test::loadHost();
    sim::Instance& instance = sim::test::applyOk(*host);
    applyToHost(instance, scene);

    const std::vector<std::uint32_t> in = rgbaLayer();
    sim::Layer input = hostLayer(in);
    for (const double seconds : scene.seconds) {
        SCOPED_TRACE(seconds);
        sim::Layer rendered(kWidth, kHeight);
        ASSERT_EQ(instance.render(seconds, input, rendered).code, PF_Err_NONE);
        std::vector<std::uint32_t> out(in.size());
        // The same input goes to the filter at each time, and its output must equal the host's
        // frame exactly.
        filter.update(seconds, in.data(), out.data());
        EXPECT_EQ(out, rgbaOf(rendered));
    }
    // None of the scenes, including the empty gradient, may cause a message.
    EXPECT_EQ(messages.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, FilterAgainstHost, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilterParameters, StartAtTheEffectsDefaultsWithTheTablesSeed)
{
    std::ostringstream messages;
    FilterInstance filter(1, 1, 1.0, messages);
    EXPECT_DOUBLE_EQ(filter.number(0), 0.005);
    EXPECT_DOUBLE_EQ(filter.number(1), 1.0);
    EXPECT_DOUBLE_EQ(filter.number(2), 0.0001);
    // The switch's default is compared exactly because it is stored as 0 or 1.
    EXPECT_EQ(filter.number(3), 0.0);
    EXPECT_DOUBLE_EQ(filter.number(4), 0.005);
    EXPECT_STREQ(filter.text(kGradientParameter), "0000ff/100/0 ff0000/100/1");
}

TEST(FilterParameters, TakeValuesInTheirOwnUnitsRoundedAndClampedAsTheEffectDoes)
{
    struct Case {
        int index;
        double given;
        double readBack;
    };
    // Index 0 clamps to 0..1 (3 gives 1, -1 gives 0). Index 2 rounds to five decimals (0.123456
    // gives 0.12346, 0.000006 gives 0.00001). The switch turns on from 0.5 upward. NaN leaves the
    // default 0.005.
    const Case cases[] = {
        {0, 0.25, 0.25},        {0, 3.0, 1.0},       {0, -1.0, 0.0},           {1, 0.4, 0.4},
        {2, 0.123456, 0.12346}, {2, 0.000004, 0.0},  {2, 0.000006, 0.00001},   {3, 0.5, 1.0},
        {3, 0.49, 0.0},         {4, 0.0025, 0.0025}, {0, std::nan(""), 0.005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "parameter " << c.index << " given " << c.given);
        std::ostringstream messages;
        // A new instance per case keeps an earlier value from carrying into the next case.
        FilterInstance filter(1, 1, 1.0, messages);
        filter.setNumber(c.index, c.given);
        EXPECT_NEAR(filter.number(c.index), c.readBack, 1e-12);
    }
}

TEST(FilterParameters, SayWhatIsWrongWithAGradientOnceAndUseTheDefault)
{
    std::ostringstream messages;
    FilterInstance filter(1, 1, 1.0, messages);
    // Each bad text is set twice. The unsorted text is read back sorted, and the unreadable one
    // falls back to the default.
    filter.setText(kGradientParameter, "ff0000/100/1 00ff00/100/0");
    filter.setText(kGradientParameter, "ff0000/100/1 00ff00/100/0");
    EXPECT_STREQ(filter.text(kGradientParameter), "00ff00/100/0 ff0000/100/1");
    filter.setText(kGradientParameter, "not a gradient");
    filter.setText(kGradientParameter, "not a gradient");
    EXPECT_STREQ(filter.text(kGradientParameter), "0000ff/100/0 ff0000/100/1");
    const std::string said = messages.str();
    // Two lines for four calls: one message per distinct bad text, not one per call.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_NE(said.find("sorted by position"), std::string::npos) << said;
    EXPECT_NE(said.find("the default gradient is used"), std::string::npos) << said;
    // A null text also leaves the default gradient in place.
    filter.setText(kGradientParameter, nullptr);
    EXPECT_STREQ(filter.text(kGradientParameter), "0000ff/100/0 ff0000/100/1");
}

// ffmpeg counts in milliseconds, MLT and GStreamer in seconds: the same moment gives the same colour.
TEST(FilterTime, MillisecondsAndSecondsGiveTheSameFrame)
{
    std::ostringstream messages;
    FilterInstance inSeconds(kWidth, kHeight, 1.0, messages);
    // A scale of 0.001 turns milliseconds into seconds: frame 24 is 1000 ms × 0.001 = 1.0 s, the
    // same as 24 / 24.0.
    FilterInstance inMilliseconds(kWidth, kHeight, 0.001, messages);
    const std::vector<std::uint32_t> in = rgbaLayer();
    for (const int frame : {0, 1, 23, 24, 71}) {
        std::vector<std::uint32_t> a(in.size()), b(in.size());
        inSeconds.update(frame / 24.0, in.data(), a.data());
        inMilliseconds.update(frame * (1000.0 / 24.0), in.data(), b.data());
        EXPECT_EQ(a, b) << "frame " << frame;
    }
}

// MLT's frame threads: one instance per thread, each given scattered times.
TEST(FilterThreadsRender, InstancesPerThreadAgreeWithOneInOrder)
{
    const std::vector<std::uint32_t> in = rgbaLayer();
    constexpr int kFrames = 48;
    std::vector<std::vector<std::uint32_t>> inOrder(kFrames, std::vector<std::uint32_t>(in.size()));
    std::ostringstream messages;
    FilterInstance single(kWidth, kHeight, 1.0, messages);
    for (int f = 0; f < kFrames; ++f)
        single.update(f / 24.0, in.data(), inOrder[f].data());

    std::vector<std::vector<std::uint32_t>> threaded(kFrames, std::vector<std::uint32_t>(in.size()));
    std::vector<std::thread> threads;
    // Each thread takes every third frame, going backwards: t = 0 does 47, 44, … 2, t = 1 does 46
    // … 1, and t = 2 does 45 … 0. Together they cover all 48 frames, each written by one thread.
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            // Each thread has its own message stream, so no stream is shared between threads.
            std::ostringstream ownMessages;
            FilterInstance own(kWidth, kHeight, 1.0, ownMessages);
            for (int f = kFrames - 1 - t; f >= 0; f -= 3)
                own.update(f / 24.0, in.data(), threaded[f].data());
        });
    for (std::thread& thread : threads)
        thread.join();
    // Equal frames show that the output depends only on the time and the parameters, not on the
    // order or on other instances.
    EXPECT_EQ(threaded, inOrder);
}

// MLT's slice threads: two threads in update on one instance at once, each with its part of the frame,
// while the host sets a parameter between frames.
TEST(FilterThreadsRender, SlicesOfOneInstanceFromTwoThreadsMatchWholeFrames)
{
    const std::vector<std::uint32_t> in = rgbaLayer();
    std::ostringstream messages;
    FilterInstance whole(kWidth, kHeight, 1.0, messages);
    // The sliced instance is built half as tall, so each update call covers half the rows.
    FilterInstance sliced(kWidth, kHeight / 2, 1.0, messages);
    for (int f = 0; f < 60; ++f) {
        // Amplitude steps through 0, 0.2, 0.4, 0.6 and 0.8, so a parameter changes between frames,
        // as a host does.
        const double amplitude = (f % 5) / 5.0;
        whole.setNumber(1, amplitude);
        sliced.setNumber(1, amplitude);
        std::vector<std::uint32_t> expected(in.size()), out(in.size());
        whole.update(f / 30.0, in.data(), expected.data());
        // Half of 128 pixels is 64, which is the first 4 rows of 16. The bottom slice starts there
        // in both input and output.
        const size_t half = in.size() / 2;
        // Both slices run on the same instance at the same time.
        std::thread top([&] { sliced.update(f / 30.0, in.data(), out.data()); });
        std::thread bottom([&] { sliced.update(f / 30.0, in.data() + half, out.data() + half); });
        top.join();
        bottom.join();
        ASSERT_EQ(out, expected) << "frame " << f;
    }
}

} // namespace
} // namespace vorlane::frei0r
