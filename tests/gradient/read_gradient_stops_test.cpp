// Reading the stops from the count and triplet parameters, with the simulated host answering the
// check-outs and colour conversions.
#include "gradient/read_gradient_stops.h"

#include "assembly/host.h"
#include "build_paths.h"
#include "host/host_services.h"
#include "model/apply_effect.h"
#include "model/instance.h"
#include "streams/gradient_streams.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorlane {
namespace {

using sim::ParamValue;

// Each test gets a fresh simulated host loaded from the module path and an instance with the
// effect applied; host is declared first because instance is built from it.
struct StopsTest : ::testing::Test {
    std::unique_ptr<sim::Host> host = std::make_unique<sim::Host>(vorlane::test::kModulePath);
    sim::Instance* instance = applyEffect(*host).instance;

    // Maps a stop number to the indices of its colour, opacity and position streams, and gives the
    // index of the count stream.
    sim::GradientStreams gradient{instance->streams()};

    void setStop(int t, double position, PF_Pixel colour, double opacity)
    {
        instance->streams().set(gradient.colourIndex(t), ParamValue::ofColour(colour));
        instance->streams().set(gradient.opacityIndex(t), ParamValue::ofNumber(opacity));
        instance->streams().set(gradient.positionIndex(t), ParamValue::ofNumber(position));
    }
    void setCount(int n) { instance->streams().set(gradient.countIndex(), ParamValue::ofNumber(n)); }

    GradientStopList read()
    {
        sim::ParamArray params = instance->buildParams(instance->hostTime());
        PF_InData in = host->makeInData(instance);
        // The log is cleared after the parameters and in-data are built, so it holds only the
        // calls made by the read itself.
        host->log().clear();
        return readGradientStops(&in, params.data(), in.current_time, 8);
    }
};

TEST_F(StopsTest, DefaultGradientReadsAsOpaqueBlueThenRed)
{
    const GradientStopList stops = read();
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].position, 0.0);
    EXPECT_EQ(stops[0].red, 0.0f);
    EXPECT_EQ(stops[0].blue, 1.0f);
    EXPECT_EQ(stops[0].opacity, 1.0f);
    EXPECT_EQ(stops[1].position, 1.0);
    EXPECT_EQ(stops[1].red, 1.0f);
    EXPECT_EQ(stops[1].blue, 0.0f);
}

TEST_F(StopsTest, CountDecidesHowManyTripletsAreRead)
{
    const struct {
        int count;
        size_t stops;
    } cases[] = {{0, 0}, {-5, 0}, {3, 3}, {32, 32}, {40, 32}};
    for (const auto& c : cases) {
        setCount(c.count);
        EXPECT_EQ(read().size(), c.stops) << c.count;
        // One stop costs seven calls, three check-out and check-in pairs plus one colour
        // conversion, and the suite acquire and release add two per read; with no stops nothing is
        // called at all.
        EXPECT_EQ(host->log().size(), c.stops == 0 ? 0u : c.stops * 7 + 2) << c.count;
    }
}

TEST_F(StopsTest, OneStopsCallsComeInTheirOrder)
{
    setCount(1);
    read();
    std::vector<std::string> names;
    for (const auto& call : host->log().calls())
        names.push_back(call.name);
    const std::vector<std::string> expected = {"checkout_param",
                                               "checkin_param",
                                               "checkout_param",
                                               "SPBasicSuite/AcquireSuite",
                                               "PF ColorParamSuite/PF_GetFloatingPointColorFromColorDef",
                                               "checkin_param",
                                               "checkout_param",
                                               "checkin_param",
                                               "SPBasicSuite/ReleaseSuite"};
    EXPECT_EQ(names, expected);
}

TEST_F(StopsTest, KeepsTripletOrderAndRoundsToSinglePrecision)
{
    setCount(3);
    setStop(0, 0.8, PF_Pixel{255, 0, 0, 255}, 100);
    // PF_Pixel lists alpha first, so this stop is opaque red, given half opacity through the
    // separate opacity value.
    setStop(1, 0.2, PF_Pixel{255, 255, 0, 0}, 50);
    setStop(2, 0.1, PF_Pixel{255, 0, 255, 0}, 100);
    // Triplets come back in parameter order, not sorted by position; positions pass through single
    // precision, so 0.1 reads as 0.10000000149011612, and an opacity of 50 reads as 0.5.
    const GradientStopList stops = read();
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].position, static_cast<double>(0.8f));
    EXPECT_EQ(stops[1].position, static_cast<double>(0.2f));
    EXPECT_EQ(stops[2].position, 0.10000000149011612);
    EXPECT_EQ(stops[1].opacity, 0.5f);
    EXPECT_EQ(stops[2].green, 1.0f);
}

TEST_F(StopsTest, StopsBeyondTheCountAreNotRead)
{
    // Stop 2 is set, but the count of 2 covers only stops 0 and 1.
    setCount(2);
    setStop(2, 0.5, PF_Pixel{255, 9, 9, 9}, 10);
    EXPECT_EQ(read().size(), 2u);
}

TEST_F(StopsTest, ARefusedColourSuiteFailsTheRead)
{
    // With the default two stops, refusing the colour suite once makes the read throw a HostError
    // carrying PF_Err_BAD_CALLBACK_PARAM.
    host->faults().refuseSuite("PF ColorParamSuite", 1);
    PF_Err code = PF_Err_NONE;
    try {
        read();
    } catch (const HostError& error) {
        code = error.code;
    }
    EXPECT_EQ(code, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host->holdings().openCheckouts(), 0) << "the colour in hand was checked in again";
}

TEST_F(StopsTest, RefusedCheckOutsContributeZero)
{
    setCount(1);
    host->faults().failCall("checkout_param", 2, 7777); // the colour
    // A failed check-out does not throw: the stop is still returned, and its blue and opacity read
    // as zero where the default stop has one.
    const GradientStopList stops = read();
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].blue, 0.0f);
    EXPECT_EQ(stops[0].opacity, 0.0f);
    EXPECT_EQ(stops[0].position, 0.0);
}

} // namespace
} // namespace vorlane
