// The parameters the effect declares at Parameters setup, as the host holds them afterwards.
#include "sim_fixture.h"

#include <cstring>

namespace vorlane::sim::test {
namespace {

// The expected declaration of one parameter, looked up by its stream index; `id` is the identifier
// the effect gives it, which need not equal the index ("Loop" sits at index 4 with identifier 8).
struct Declared {
    int index;
    const char* name;
    A_long id;
    PF_ParamType type;
    A_long flags;
    A_long uiFlags;
};

// Indices 9 to 104 are left out because they hold the 32 stop triplets (9 + 3 × 32 = 105), so
// "Color Out" lands at 105, after the last triplet.
const Declared kLeadingParameters[] = {
    {1, "Frequency", 1, PF_Param_FLOAT_SLIDER, 0, 0},
    {2, "Amplitude", 2, PF_Param_FLOAT_SLIDER, 0, 0},
    {3, "Seed", 3, PF_Param_SLIDER, 2, 0},
    {4, "Loop", 8, PF_Param_CHECKBOX, 66, 0},
    {5, "Loop time (sec)", 9, PF_Param_FLOAT_SLIDER, 0, 0},
    {6, "Intermediate", 4, PF_Param_FLOAT_SLIDER, 0, 512},
    {7, "Temp Color", 6, PF_Param_COLOR, 0, 512},
    {8, "Color Gradient", 2048, PF_Param_SLIDER, 2, 3},
    {105, "Color Out", 5, PF_Param_COLOR, 0, 0},
};

// A float slider's expected ranges: the valid range bounds what may be entered, and the slider
// range bounds what the slider spans, e.g. "Frequency" slides over 0 to 1 but accepts up to 100.
struct FloatSlider {
    int index;
    float validMin, validMax, sliderMin, sliderMax, dephault;
    A_short precision, display;
};

const FloatSlider kFloatSliders[] = {
    {1, 0, 100, 0, 1, 0.5f, 2, 0},
    {2, 0, 100, 0, 100, 100, 2, 0},
    {5, 0, 100000000, 0, 10, 5, 2, 0},
    {6, -100, 100, 0, 100, 0, 2, 0},
};

// Every test starts from one instance after global setup and Parameters setup. The setup outcome
// is kept rather than asserted here, so that a failing setup shows up in the first test's checks.
struct ParametersTest : ::testing::Test {
    std::unique_ptr<Host> host = loadHost();
    Instance* instance = nullptr;
    CommandOutcome setup;

    void SetUp() override
    {
        host->globalSetup();
        instance = &host->addInstance();
        setup = instance->paramsSetup();
    }
    // Reads the declaration as the host stored it after setup, not as the effect built it.
    const PF_ParamDef& def(int index) { return instance->streams().at(index).def; }
};

TEST_F(ParametersTest, DeclaresAllParametersAndRegistersTheControl)
{
    EXPECT_EQ(setup.code, PF_Err_NONE);
    // 106 streams are the input layer at index 0 plus 105 added parameters: 8 leading ones, 96
    // triplet members and "Color Out".
    EXPECT_EQ(setup.numParams, 106);
    EXPECT_EQ(instance->streams().count(), 106);
    const auto calls = host->log().calls();
    EXPECT_EQ(countCalls(calls, "add_param"), 105u);
    EXPECT_EQ(countCalls(calls, "register_ui"), 1u);
    // The control is registered once, after every parameter has been added.
    EXPECT_EQ(calls.back().name, "register_ui");
    EXPECT_EQ(calls.back().arguments, "events=4");
}

TEST_F(ParametersTest, LeadingParametersHaveTheirNamesIdentifiersTypesAndFlags)
{
    for (const Declared& d : kLeadingParameters) {
        SCOPED_TRACE(d.name);
        EXPECT_STREQ(def(d.index).name, d.name);
        EXPECT_EQ(def(d.index).uu.id, d.id);
        EXPECT_EQ(def(d.index).param_type, d.type);
        EXPECT_EQ(def(d.index).flags, d.flags);
        EXPECT_EQ(def(d.index).ui_flags, d.uiFlags);
    }
    // Only the gradient parameter gets a custom UI size; "Temp Color", though also flagged 512,
    // keeps width 0.
    EXPECT_EQ(def(8).ui_width, 350);
    EXPECT_EQ(def(8).ui_height, 100);
    EXPECT_EQ(def(7).ui_width, 0);
}

TEST_F(ParametersTest, FloatSlidersHaveTheirRangesDefaultsAndPrecision)
{
    for (const FloatSlider& f : kFloatSliders) {
        SCOPED_TRACE(def(f.index).name);
        const PF_FloatSliderDef& fs = def(f.index).u.fs_d;
        EXPECT_EQ(fs.valid_min, f.validMin);
        EXPECT_EQ(fs.valid_max, f.validMax);
        EXPECT_EQ(fs.slider_min, f.sliderMin);
        EXPECT_EQ(fs.slider_max, f.sliderMax);
        EXPECT_EQ(fs.dephault, f.dephault);
        // The value starts at the default: the float default widened to double must equal the
        // double value exactly.
        EXPECT_EQ(fs.value, static_cast<double>(f.dephault));
        EXPECT_EQ(fs.precision, f.precision);
        EXPECT_EQ(fs.display_flags, f.display);
        EXPECT_FLOAT_EQ(fs.curve_tolerance, 0.05f);
    }
}

TEST_F(ParametersTest, IntegerSlidersCheckboxAndColoursHaveTheirDefaults)
{
    const PF_SliderDef& seed = def(3).u.sd;
    EXPECT_EQ(seed.valid_min, 0);
    EXPECT_EQ(seed.valid_max, 100000);
    EXPECT_EQ(seed.slider_max, 100);
    EXPECT_EQ(seed.value, 10);
    EXPECT_EQ(seed.dephault, 10);
    EXPECT_STREQ(seed.value_str, "");

    const PF_SliderDef& count = def(8).u.sd;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int; the valid
    // range is the full A_long range.
    EXPECT_EQ(count.valid_min, -2147483647 - 1);
    EXPECT_EQ(count.valid_max, 2147483647);
    EXPECT_EQ(count.slider_min, 0);
    EXPECT_EQ(count.slider_max, 100);
    EXPECT_EQ(count.value, 2);

    EXPECT_EQ(def(4).u.bd.value, 0);
    EXPECT_EQ(def(4).u.bd.dephault, 0);

    const PF_Pixel temp = def(7).u.cd.value;
    // PF_Pixel is compared in alpha, red, green, blue order.
    EXPECT_EQ((std::vector<int>{temp.alpha, temp.red, temp.green, temp.blue}), (std::vector<int>{255, 128, 255, 255}));
    const PF_Pixel out = def(105).u.cd.value;
    EXPECT_EQ((std::vector<int>{out.alpha, out.red, out.green, out.blue}), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(ParametersTest, StopTripletsHoldTheDefaultGradientThenWhiteHalfOpaqueStops)
{
    // Triplet k occupies indices 9 + 3k to 11 + 3k and identifiers 2049 + 3k to 2051 + 3k, right
    // after the gradient's 2048; for k = 31 that is indices 102 to 104.
    for (int k = 0; k < 32; ++k) {
        SCOPED_TRACE("triplet " + std::to_string(k));
        const PF_ParamDef& colour = def(9 + 3 * k);
        const PF_ParamDef& opacity = def(10 + 3 * k);
        const PF_ParamDef& position = def(11 + 3 * k);
        EXPECT_STREQ(colour.name, "      Pt Color");
        EXPECT_STREQ(opacity.name, "      Pt Opacity");
        EXPECT_STREQ(position.name, "Position");
        EXPECT_EQ(colour.uu.id, 2049 + 3 * k);
        EXPECT_EQ(opacity.uu.id, 2050 + 3 * k);
        EXPECT_EQ(position.uu.id, 2051 + 3 * k);
        for (const PF_ParamDef* d : {&colour, &opacity, &position}) {
            EXPECT_EQ(d->flags, PF_ParamFlag_CANNOT_TIME_VARY);
            EXPECT_EQ(d->ui_flags, PF_PUI_INVISIBLE);
        }
        EXPECT_EQ(opacity.u.fs_d.precision, 1);
        EXPECT_EQ(opacity.u.fs_d.display_flags, PF_ValueDisplayFlag_PERCENT);
        EXPECT_EQ(position.u.fs_d.precision, 3);
        EXPECT_EQ(position.u.fs_d.valid_max, 1.0f);

        const PF_Pixel c = colour.u.cd.value;
        const std::vector<int> rgba{c.alpha, c.red, c.green, c.blue};
        // The first two triplets are the default gradient, blue at 0 and red at 1, at full
        // opacity; every later one is white at position 0 and opacity 50.
        if (k == 0) {
            EXPECT_EQ(rgba, (std::vector<int>{255, 0, 0, 255}));
            EXPECT_EQ(position.u.fs_d.value, 0.0);
        } else if (k == 1) {
            EXPECT_EQ(rgba, (std::vector<int>{255, 255, 0, 0}));
            EXPECT_EQ(position.u.fs_d.value, 1.0);
        } else {
            EXPECT_EQ(rgba, (std::vector<int>{255, 255, 255, 255}));
            EXPECT_EQ(position.u.fs_d.value, 0.0);
        }
        EXPECT_EQ(opacity.u.fs_d.value, k < 2 ? 100.0 : 50.0);
        EXPECT_EQ(opacity.u.fs_d.dephault, k < 2 ? 100.0f : 50.0f);
    }
}

TEST(ParametersSetup, StopsAtTheFirstRefusedParameter)
{
    auto host = loadHost();
    host->globalSetup();
    Instance& instance = host->addInstance();
    // The fifth add_param call is refused with 7777; the four before it were accepted, which gives
    // the 1 + 4 streams below.
    host->faults().failCall("add_param", 5, 7777);
    const CommandOutcome setup = instance.paramsSetup();
    EXPECT_EQ(setup.code, 7777);
    // On failure the count is reported as 0, and registration is never attempted.
    EXPECT_EQ(setup.numParams, 0);
    EXPECT_EQ(instance.streams().count(), 1 + 4);
    const auto calls = host->log().calls();
    EXPECT_EQ(countCalls(calls, "add_param"), 5u);
    EXPECT_EQ(countCalls(calls, "register_ui"), 0u);
}

TEST(ParametersSetup, AFailedRegistrationIsReturnedWithTheCountSet)
{
    auto host = loadHost();
    host->globalSetup();
    Instance& instance = host->addInstance();
    // The count is already set when registration fails, so the outcome carries both the error and
    // 106.
    host->faults().failCall("register_ui", 1, 7777);
    const CommandOutcome setup = instance.paramsSetup();
    EXPECT_EQ(setup.code, 7777);
    EXPECT_EQ(setup.numParams, 106);
}

} // namespace
} // namespace vorlane::sim::test
