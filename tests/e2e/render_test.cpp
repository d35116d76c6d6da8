// Frames rendered end to end: the expression chain evaluated by the host, the layer filled with the
// resulting colour, the layer's alpha kept.
#include "model/layer.h"
#include "sim_fixture.h"
#include "streams/expression_chain.h"
#include "streams/gradient_streams.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace vorlane::sim::test {
namespace {

// Channels are fractions from 0 to 1 in red, green, blue, alpha order, unlike PF_Pixel's
// alpha-first order.
struct Stop {
    double position;
    double rgba[4];
};

// What the gradient mapping gives for "Intermediate": walk the stops in index order to the first
// at or past w, and blend from the previous one.
std::vector<int> expectedColour(const std::vector<Stop>& stops, double intermediate)
{
    // This maps "Intermediate" from -100..100 onto 0..1: -100 gives 0, 0 gives 0.5 and 100 gives
    // 1.
    const double w = (intermediate / 100.0 + 1.0) / 2.0;
    // With no stops, c0 stays all zeros, so the result is transparent black.
    double c0[4] = {0, 0, 0, 0};
    double t0 = 0.0;
    if (!stops.empty()) {
        std::copy(stops[0].rgba, stops[0].rgba + 4, c0);
        t0 = stops[0].position;
    }
    double c1[4];
    std::copy(c0, c0 + 4, c1);
    double t1 = t0;
    // Each stop in turn becomes c1; the walk stops at the first stop at or past w, otherwise that
    // stop becomes the previous one. If w lies past every stop, c0 and c1 both end as the last
    // stop, giving a flat end.
    for (const Stop& stop : stops) {
        std::copy(stop.rgba, stop.rgba + 4, c1);
        t1 = stop.position;
        if (w <= t1)
            break;
        std::copy(c1, c1 + 4, c0);
        t0 = t1;
    }
    std::vector<int> bytes;
    for (int i = 0; i < 4; ++i) {
        double v = c1[i];
        // For blue at 0, red at 1 and w = 0.25: red is 0 + 1 × 0.25 = 0.25, which becomes 64
        // (63.75 rounded), and blue is 0.75, which becomes 191. At or before the first stop, its
        // colour is used unchanged.
        if (w <= t0)
            v = c0[i];
        else if (w < t1)
            v = c0[i] + (c1[i] - c0[i]) * (w - t0) / (t1 - t0);
        bytes.push_back(static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)));
    }
    // Reordered to PF_Pixel order so index 0 is alpha and 1 to 3 are red, green, blue.
    return {bytes[3], bytes[0], bytes[1], bytes[2]}; // alpha, red, green, blue
}

std::vector<Stop> stopsOf(Instance& instance)
{
    std::vector<Stop> stops;
    const GradientStreams gradient(instance.streams());
    // Bounded by both the stop count and the triplet count, so a count above the number of
    // triplets reads no further than the triplets. Opacity is not carried; alpha comes from the
    // colour parameter.
    for (int t = 0; t < gradient.stopCount() && t < gradient.tripletCount(); ++t) {
        const StreamStop s = gradient.stop(t);
        stops.push_back(
            {s.position,
             {s.colour.red / 255.0, s.colour.green / 255.0, s.colour.blue / 255.0, s.colour.alpha / 255.0}});
    }
    return stops;
}

struct RenderTest : ::testing::Test {
    std::unique_ptr<Host> host = loadHost();
    // Each test gets a host with the effect already applied and a 96 × 54 default input layer.
    Instance* instance = &applyOk(*host);
    Layer input = makeDefaultLayer(96, 54);

    // Renders into a fresh layer of the input's size and expects success.
    Layer renderAt(double seconds)
    {
        Layer output(input.width(), input.height());
        EXPECT_EQ(instance->render(seconds, input, output).code, PF_Err_NONE);
        return output;
    }
    double intermediateAt(double seconds)
    {
        // The host evaluates parameter 6's expression at the given time; the result is read from
        // its float slider value.
        return instance->expressions().valueAt(6, toHostTime(seconds)).u.fs_d.value;
    }
};

TEST_F(RenderTest, EveryPixelIsTheMappedColourWithTheLayersOwnAlpha)
{
    instance->setParam(3, ParamValue::ofNumber(7)); // a fixed seed: the drift below is the same every run
    const GradientStreams stops(instance->streams());
    // The third triplet is made green, in alpha, red, green, blue order. With the count at 2 it is
    // ignored; at 3 it sits at position 1.0 after red moves to 0.5.
    instance->streams().set(stops.colourIndex(2), ParamValue::ofColour(PF_Pixel{255, 0, 255, 0}));
    const struct {
        const char* what;
        int count;
    } gradients[] = {{"default two stops", 2}, {"three stops", 3}};
    instance->streams().set(stops.positionIndex(1), ParamValue::ofNumber(0.5)); // red moves to the middle
    instance->streams().set(stops.positionIndex(2), ParamValue::ofNumber(1.0)); // green at the end
    // Collects the distinct mapped colours over all 12 renders, to show that the colour changes
    // with time.
    std::set<std::vector<int>> seen;
    for (const auto& gradient : gradients) {
        instance->streams().set(stops.countIndex(), ParamValue::ofNumber(gradient.count));
        for (double seconds : {0.0, 0.4, 1.0, 2.5, 3.3, 7.0}) {
            SCOPED_TRACE(std::string(gradient.what) + " at " + std::to_string(seconds) + " s");
            const Layer output = renderAt(seconds);
            const std::vector<int> colour = expectedColour(stopsOf(*instance), intermediateAt(seconds));
            seen.insert(colour);
            for (int y = 0; y < output.height(); ++y)
                for (int x = 0; x < output.width(); ++x) {
                    const PF_Pixel& out = output.at(x, y);
                    // Alpha comes from the input pixel, not from the mapping, so the mapped alpha
                    // in colour[0] is never compared.
                    ASSERT_EQ(out.alpha, input.at(x, y).alpha);
                    ASSERT_EQ((std::vector<int>{out.red, out.green, out.blue}),
                              (std::vector<int>{colour[1], colour[2], colour[3]}));
                }
        }
    }
    EXPECT_GE(seen.size(), 4u) << "the colour drifts over time";
    EXPECT_TRUE(instance->expressions().takeErrors().empty());
}

TEST_F(RenderTest, LoopingRepeatsEveryLoopTime)
{
    // A fixed seed: with some seeds the drift lies past an end of the gradient at both 0.5 s and
    // 2.5 s, which would show the same colour there with the loop off too.
    instance->setParam(3, ParamValue::ofNumber(7));
    // Loop on with a 2-second loop time: t, t + 2 and t + 6 must render alike, and there must be
    // no jump across 2.0.
    instance->setParam(4, ParamValue::ofBoolean(true));
    instance->setParam(5, ParamValue::ofNumber(2.0));
    for (double seconds : {0.0, 0.5, 1.25, 1.75}) {
        EXPECT_TRUE(renderAt(seconds).samePixels(renderAt(seconds + 2.0))) << seconds;
        EXPECT_TRUE(renderAt(seconds).samePixels(renderAt(seconds + 6.0))) << seconds;
    }
    EXPECT_NEAR(intermediateAt(1.999), intermediateAt(2.0), 1.0) << "no jump where the loop closes";
    instance->setParam(4, ParamValue::ofBoolean(false));
    // With the loop off and seed 7, 0.5 s and 2.5 s differ, so the repeats above come from the
    // loop.
    EXPECT_FALSE(renderAt(0.5).samePixels(renderAt(2.5)));
}

TEST_F(RenderTest, TheSameSceneRendersTheSameBytesInAnyOrder)
{
    std::vector<double> times;
    // 24 frames at twelve per second, spanning 0 to about 1.92 s.
    for (int frame = 0; frame < 24; ++frame)
        times.push_back(frame / 12.0);
    std::vector<Layer> inSequence;
    for (double t : times)
        inSequence.push_back(renderAt(t));

    std::vector<size_t> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    // The fixed generator seed makes the shuffled order repeatable; the match shows that a frame
    // does not depend on the frames rendered before it.
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    for (size_t i : order)
        EXPECT_TRUE(renderAt(times[i]).samePixels(inSequence[i])) << times[i];

    auto again = loadHost();
    Instance& twin = applyOk(*again);
    // The second host gets the first instance's seed, so frame 5 (5/12 s) must come out byte for
    // byte the same.
    twin.setParam(3, ParamValue::ofNumber(instance->streams().at(3).def.u.sd.value));
    Layer output(input.width(), input.height());
    twin.render(times[5], input, output);
    EXPECT_TRUE(output.samePixels(inSequence[5])) << "another host with the same seed renders the same bytes";
}

TEST_F(RenderTest, SeedAndRigSurviveAReload)
{
    const A_long seed = instance->streams().at(3).def.u.sd.value;
    const Layer before = renderAt(1.5);
    std::optional<std::vector<uint8_t>> flat;
    // The instance is flattened and reloaded; afterwards the seed and a rendered frame must be
    // unchanged.
    EXPECT_EQ(reloadInstance(*instance, flat).failure(), nullptr);
    EXPECT_EQ(instance->streams().at(3).def.u.sd.value, seed);
    EXPECT_TRUE(renderAt(1.5).samePixels(before));
}

TEST_F(RenderTest, ARunawayExpressionIsStoppedAndTheStaticValueUsed)
{
    ParamStream& intermediate = instance->streams().at(6);
    // An endless loop that also swallows exceptions. The host must stop it within 5 s, fall back
    // to the parameter's static value and report an error naming the parameter and a timeout.
    intermediate.expression = "for(;;){try{}catch(e){}}";
    const auto started = std::chrono::steady_clock::now();
    const double value = intermediateAt(1.0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 5.0) << "the host does not hang";
    EXPECT_EQ(value, intermediate.def.u.fs_d.value);
    const auto errors = instance->expressions().takeErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("parameter 6 \"Intermediate\""), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("timeout"), std::string::npos) << errors.front();
    // The render at the layer's middle pixel uses that same fallback value.
    EXPECT_EQ(renderAt(1.0).at(48, 27).red, expectedColour(stopsOf(*instance), value)[1]);
}

TEST_F(RenderTest, ExpressionsThatThrowOrGiveTheWrongShapeFallBackToTheStaticValue)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"throw new Error('broken');", "broken"},
        {"[1, 2, 3, 4]", "number"},
        {"thisProperty.propertyGroup(1).param(6)", "itself"},
        {"undefinedName + 1", "ReferenceError"},
        {"0/0", ""},
    };
    for (const auto& c : cases) {
        instance->streams().at(6).expression = c.text;
        // Every case falls back to the static value 0. Each must log exactly one error; "0/0"
        // gives no message to match, so it only has to produce one error.
        EXPECT_EQ(intermediateAt(0.5), 0.0) << c.text;
        const auto errors = instance->expressions().takeErrors();
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
    }
}

TEST(Render, AnOpaqueLayerInTheDefaultColourBeforeAnyExpressionRuns)
{
    auto host = loadHost();
    host->globalSetup();
    Instance& instance = host->addInstance();
    // After setups only, with no expression evaluated yet, the output keeps each input alpha (0,
    // 128, 255) and takes RGB 128, 255, 255, which matches "Temp Color"'s declared default; the
    // input's 1, 2, 3 never shows.
    instance.paramsSetup();
    instance.sequenceSetup();
    Layer input(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            input.at(x, y) = PF_Pixel{static_cast<A_u_char>(x == 0 ? 0 : x == 1 ? 128 : 255), 1, 2, 3};
    Layer output(8, 4);
    EXPECT_EQ(instance.render(0.0, input, output).code, PF_Err_NONE);
    for (int x = 0; x < 8; ++x) {
        const PF_Pixel& p = output.at(x, 2);
        EXPECT_EQ((std::vector<int>{p.alpha, p.red, p.green, p.blue}), (std::vector<int>{x == 0   ? 0
                                                                                         : x == 1 ? 128
                                                                                                  : 255,
                                                                                         128, 255, 255}));
    }
    expectCleanShutdown(*host);
}

TEST(Render, ARefusedIterationSuiteEndsBeforeAnyPixelIsWritten)
{
    auto host = loadHost();
    Instance& instance = applyOk(*host);
    // With the iteration suite refused, the render fails with PF_Err_BAD_CALLBACK_PARAM and the
    // output stays equal to a fresh 4 × 4 layer.
    host->faults().refuseSuite("PF Iterate8 Suite", 1);
    Layer input = makeDefaultLayer(4, 4);
    Layer output(4, 4);
    EXPECT_EQ(instance.render(0.0, input, output).code, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(output.samePixels(Layer(4, 4)));
    host->faults().clear();
    // A failing iterate call's own code, 7777, is passed back unchanged.
    host->faults().failCall("PF Iterate8 Suite/iterate", 1, 7777);
    EXPECT_EQ(instance.render(0.0, input, output).code, 7777);
    expectCleanShutdown(*host);
}

} // namespace
} // namespace vorlane::sim::test
