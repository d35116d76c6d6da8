// The host's view of the gradient, learnt from the effect's declarations: where the count and the
// triplets are, and when the stops are no gradient.
#include "sim_fixture.h"
#include "streams/gradient_streams.h"

namespace vorlane::sim::test {
namespace {

struct GradientStreamsTest : ::testing::Test {
    std::unique_ptr<Host> host = loadHost();
    Instance* instance = &applyOk(*host);
    GradientStreams gradient{instance->streams()};

    void TearDown() override { expectCleanShutdown(*host); }
};

TEST_F(GradientStreamsTest, FindsTheControlAndTheTripletsThatFollowIt)
{
    EXPECT_EQ(gradient.countIndex(), instance->streams().indexOf("Color Gradient"));
    EXPECT_EQ(gradient.tripletCount(), 32);
    // The default gradient: opaque blue at 0, opaque red at 1.
    EXPECT_EQ(gradient.stopCount(), 2);
    const StreamStop first = gradient.stop(0);
    const StreamStop last = gradient.stop(1);
    EXPECT_EQ(first.position, 0.0);
    EXPECT_EQ(last.position, 1.0);
    EXPECT_EQ(first.colour.blue, 255);
    EXPECT_EQ(last.colour.red, 255);
    // The first parameter after the triplets is no part of them.
    EXPECT_EQ(instance->streams().at(gradient.colourIndex(gradient.tripletCount())).def.name, std::string("Color Out"));
}

TEST_F(GradientStreamsTest, SetStopsWritesTheCountAndTheTriplets)
{
    const std::vector<StreamStop> stops{{PF_Pixel{255, 1, 2, 3}, 40.0, 0.25}, {PF_Pixel{255, 4, 5, 6}, 90.0, 0.75}};
    ASSERT_TRUE(gradient.setStops(stops));
    ASSERT_EQ(gradient.stopCount(), 2);
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(gradient.stop(t).position, stops[t].position);
        EXPECT_EQ(gradient.stop(t).opacity, stops[t].opacity);
        EXPECT_EQ(gradient.stop(t).colour.green, stops[t].colour.green);
    }
}

TEST_F(GradientStreamsTest, InvariantFailureNamesWhatIsNoGradient)
{
    const struct {
        const char* what;
        std::vector<double> positions;
        int countBefore;
        const char* failure; // the start of the message, or nullptr for a gradient
    } cases[] = {
        {"ordered", {0.0, 0.5, 1.0}, 3, nullptr},
        {"equal positions", {0.5, 0.5}, 2, nullptr},
        {"no stops", {}, 0, nullptr},
        {"out of order", {0.6, 0.4}, 2, "stop 1 at 0.4"},
        {"count out of range before: positions still checked", {0.7, 0.2}, 40, "stop 1 at 0.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<StreamStop> stops;
        for (double p : c.positions)
            stops.push_back(StreamStop{PF_Pixel{255, 0, 0, 0}, 100.0, p});
        ASSERT_TRUE(gradient.setStops(stops));
        const auto failure = gradient.invariantFailure(c.countBefore);
        if (c.failure == nullptr)
            EXPECT_FALSE(failure.has_value()) << *failure;
        else
            EXPECT_EQ(failure.value_or("").rfind(c.failure, 0), 0u) << failure.value_or("(none)");
    }
    // A count the host could never hold after starting inside the range.
    instance->streams().at(gradient.countIndex()).def.u.sd.value = 33;
    EXPECT_EQ(gradient.invariantFailure(2).value_or(""), "count 33 after starting at 2");
}

TEST_F(GradientStreamsTest, RandomStopsStayWithinTheirRanges)
{
    int next = 0;
    const auto cycling = [&next](int low, int high) { return low + (next++ * 7919) % (high - low + 1); };
    for (int draw = 0; draw < 50; ++draw) {
        const std::vector<StreamStop> stops = randomStops(gradient.tripletCount(), cycling);
        ASSERT_LE(stops.size(), 32u);
        for (const StreamStop& s : stops) {
            EXPECT_GE(s.position, 0.0);
            EXPECT_LE(s.position, 1.0);
            EXPECT_GE(s.opacity, 0.0);
            EXPECT_LE(s.opacity, 100.0);
        }
    }
}

} // namespace
} // namespace vorlane::sim::test
