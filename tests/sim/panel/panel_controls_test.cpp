// The host's own controls in the panel of the applied effect: where its rows are and what the
// pointer finds there, the number fields (dragged, wheeled, typed, Tab's order), checkbox and Reset
// changing the instance's parameters.
#include "bridge_fixture.h"
#include "panel/panel_fields.h"
#include "params/parameter_indices.h"

#include <functional>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace vorlane::sim::test {
namespace {

using namespace param; // the effect's parameter indices
// The parameter index of the first gradient stop's position, which is invisible and so has no row.
constexpr int kFirstStopPosition = 11;
// The parameter index of "Color Out", a colour drawn as a swatch.
constexpr int kColourOut = 105;

using PanelControlsTest = BridgeTest;

// Each row as its parameter and its top.
std::vector<std::pair<int, int>> layoutOf(const std::vector<PanelRow>& rows)
{
    std::vector<std::pair<int, int>> layout;
    for (const PanelRow& row : rows)
        layout.emplace_back(row.index, row.top);
    return layout;
}

// Every parameter's value, one a line, for comparing whole states.
std::string valuesOf(const Instance& instance)
{
    // Starts at 1, which skips the input layer at index 0. Number fields, checkboxes and colours
    // (alpha first) print their values, and any other parameter prints its name alone.
    std::ostringstream out;
    for (int i = 1; i < instance.streams().count(); ++i) {
        const PF_ParamDef& def = instance.streams().at(i).def;
        out << i << " " << def.name << ": ";
        if (isNumberField(def))
            out << numberOf(def);
        else if (def.param_type == PF_Param_CHECKBOX)
            out << def.u.bd.value;
        else if (def.param_type == PF_Param_COLOR)
            out << int(def.u.cd.value.alpha) << "," << int(def.u.cd.value.red) << "," << int(def.u.cd.value.green)
                << "," << int(def.u.cd.value.blue);
        out << "\n";
    }
    return out.str();
}

// Rows are 20 points apart. The title row at 120 and the control area up to 240 belong to the
// effect, so "Color Out" comes at 240 and the picture is 240 + 20 = 260 high.
TEST_F(PanelControlsTest, TheRowsFillTheSpaceAboveTheControlAndFollowItWithAHiddenParameterLeavingNoRow)
{
    // Under the 20-point header until the title row at 120; under the control area from 240.
    const std::vector<std::pair<int, int>> shown{
        {kFrequency, 20}, {kAmplitude, 40}, {kSeed, 60}, {kLoop, 80}, {kColourOut, 240}};
    EXPECT_EQ(layoutOf(panel->rows()), shown);
    EXPECT_EQ(panel->drawPanel().height, 260) << "the picture ends with the last row";
    // Turning Loop on shows "Loop time (sec)" at 100, in the last free slot before the title row,
    // while "Color Out" stays at 240.
    ASSERT_EQ(panel->toggle(kLoop).code, PF_Err_NONE); // shows "Loop time (sec)"
    const std::vector<std::pair<int, int>> withLoopTime{{kFrequency, 20}, {kAmplitude, 40}, {kSeed, 60},
                                                        {kLoop, 80},      {kLoopTime, 100}, {kColourOut, 240}};
    EXPECT_EQ(layoutOf(panel->rows()), withLoopTime);
    // rowOf returns an empty optional for an invisible parameter.
    EXPECT_FALSE(panel->rowOf(kIntermediate)) << "an invisible parameter has no row";
}

// Reset spans x 220 to 263 and y 0 to 19 of the header, and a number field spans x 220 to 439 over
// its row's 20 points. Points just outside each span find nothing.
TEST_F(PanelControlsTest, ThePointerFindsResetTheNumberFieldsAndTheCheckboxInTheValueColumn)
{
    using Kind = PanelControl::Kind;
    const struct {
        int x, y;
        std::optional<Kind> kind;
        int index;
    } cases[] = {
        {220, 0, Kind::Reset, 0},
        {263, 19, Kind::Reset, 0},
        {264, 10, std::nullopt, 0},
        {100, 10, std::nullopt, 0}, // the header's name
        {220, 20, Kind::Number, kFrequency},
        {439, 39, Kind::Number, kFrequency},
        {219, 30, std::nullopt, 0},
        {440, 30, std::nullopt, 0}, // beside the value column
        {300, 65, Kind::Number, kSeed},
        {230, 90, Kind::Checkbox, kLoop},
        {230, 110, std::nullopt, 0}, // the row "Loop time (sec)" leaves empty while hidden
        {230, 130, std::nullopt, 0}, // the control's title row: the effect's
        {230, 200, std::nullopt, 0}, // the control area
        {230, 250, std::nullopt, 0}, // "Color Out": a swatch, no control of the host's
        {230, 260, std::nullopt, 0},
        {230, -1, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto control = panel->controlAt(c.x, c.y);
        ASSERT_EQ(control.has_value(), c.kind.has_value()) << c.x << "," << c.y;
        if (control) {
            EXPECT_EQ(control->kind, *c.kind) << c.x << "," << c.y;
            EXPECT_EQ(control->index, c.index) << c.x << "," << c.y;
            // Frames are inclusive on every side, so a point on the right or bottom edge lies
            // inside.
            EXPECT_TRUE(c.x >= control->frame.left && c.x <= control->frame.right && c.y >= control->frame.top &&
                        c.y <= control->frame.bottom)
                << "its frame holds the point " << c.x << "," << c.y;
        }
    }
}

TEST_F(PanelControlsTest, DraggedWheeledAndTypedNumbersReachTheInstanceAsTheRulesGiveThem)
{
    const PF_ParamDef seed = instance->streams().at(kSeed).def;
    // The expected value comes from draggedNumber and nudgedNumber with the definition read before
    // the change, so the panel must apply the same rules to the same arguments.
    ASSERT_EQ(panel->dragNumber(kSeed, numberOf(seed), -30, false).code, PF_Err_NONE);
    EXPECT_EQ(panel->number(kSeed), draggedNumber(seed, numberOf(seed), -30, false));
    const PF_ParamDef frequency = instance->streams().at(kFrequency).def;
    ASSERT_EQ(panel->wheelNumber(kFrequency, -3, true).code, PF_Err_NONE);
    EXPECT_EQ(panel->number(kFrequency), nudgedNumber(frequency, numberOf(frequency), -3, true));

    // The text is evaluated as an expression, 250 × 2 = 500, and the instance receives 100, the
    // value the test expects the range to clamp it to.
    const ControlPanel::Typed clamped = panel->typeNumber(kAmplitude, "250*2");
    ASSERT_EQ(clamped.outcome.code, PF_Err_NONE);
    EXPECT_EQ(instance->streams().at(kAmplitude).def.u.fs_d.value, 100.0);
    // The result keeps both the typed value and the value taken, with the clamped flag set.
    EXPECT_EQ(clamped.number.typed, 500.0);
    EXPECT_EQ(clamped.number.taken, 100.0);
    EXPECT_TRUE(clamped.number.clamped);
    // A value already inside the range is taken as typed, without the clamped flag.
    const ControlPanel::Typed inside = panel->typeNumber(kAmplitude, "62.5");
    EXPECT_EQ(inside.number.taken, 62.5);
    EXPECT_FALSE(inside.number.clamped);
}

// Tab goes down the panel's number fields and Shift+Tab up, past the checkbox and "Color Out", and
// from the last round to the first.
TEST_F(PanelControlsTest, TabTakesTheTypingToTheNextNumberFieldInRowOrderAndRoundAgain)
{
    // Seed wraps round to Frequency and Frequency back to Seed. From a row with no number field
    // (Loop, "Color Out", or the hidden "Loop time (sec)"), the search starts at that row's place
    // in the order.
    const struct {
        int from;
        bool forward;
        std::optional<int> to;
    } cases[] = {
        {kFrequency, true, kAmplitude}, {kAmplitude, true, kSeed},  {kSeed, true, kFrequency},
        {kFrequency, false, kSeed},     {kSeed, false, kAmplitude}, {kLoop, true, kFrequency},
        {kLoop, false, kSeed},          {kColourOut, false, kSeed}, {kLoopTime, true, kFrequency},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panel->nextNumberField(c.from, c.forward), c.to) << c.from << (c.forward ? " Tab" : " Shift+Tab");
    // Once Loop is on, "Loop time (sec)" joins the order after Seed and becomes the last field, so
    // the wrap goes through it.
    ASSERT_EQ(panel->toggle(kLoop).code, PF_Err_NONE); // shows "Loop time (sec)" under Loop
    EXPECT_EQ(panel->nextNumberField(kSeed, true), kLoopTime);
    EXPECT_EQ(panel->nextNumberField(kLoopTime, true), kFrequency);
    EXPECT_EQ(panel->nextNumberField(kFrequency, false), kLoopTime);
}

TEST_F(PanelControlsTest, TheCheckboxTicksAndUnticksAndTellsTheEffect)
{
    ASSERT_EQ(panel->toggle(kLoop).code, PF_Err_NONE);
    EXPECT_EQ(instance->streams().at(kLoop).def.u.bd.value, 1);
    // Loop's change reaches the effect, which unhides "Loop time (sec)".
    EXPECT_FALSE(instance->streams().at(kLoopTime).hidden) << "the effect heard of the change";
    ASSERT_EQ(panel->toggle(kLoop).code, PF_Err_NONE);
    EXPECT_EQ(instance->streams().at(kLoop).def.u.bd.value, 0);
    EXPECT_TRUE(instance->streams().at(kLoopTime).hidden);
}

TEST_F(PanelControlsTest, AControlThePanelDoesNotHaveOrTextThatIsNoNumberIsRefusedAndChangesNothing)
{
    const struct {
        const char* what;
        std::function<void()> act;
        const char* why;
    } cases[] = {
        {"text no number", [&] { panel->typeNumber(kFrequency, "fast"); }, "Frequency: \"fast\" is not a number"},
        {"empty text", [&] { panel->typeNumber(kFrequency, ""); }, "Frequency: no number was typed"},
        {"a division by zero", [&] { panel->typeNumber(kAmplitude, "1/0"); }, "Amplitude: \"1/0\" divides by zero"},
        {"a checkbox typed into", [&] { panel->typeNumber(kLoop, "1"); }, "\"Loop\" (parameter 4) has no number field"},
        {"a checkbox wheeled", [&] { panel->wheelNumber(kLoop, 1, false); }, "\"Loop\" (parameter 4) has no number"},
        {"a number toggled", [&] { panel->toggle(kFrequency); }, "\"Frequency\" (parameter 1) has no checkbox"},
        {"a hidden field dragged", [&] { panel->dragNumber(kLoopTime, 5.0, 10, false); },
         "no row for \"Loop time (sec)\" (parameter 5)"},
        {"an invisible one reset", [&] { panel->resetParameter(kFirstStopPosition); },
         "no row for \"Position\" (parameter 11)"},
        {"a colour dragged", [&] { panel->dragNumber(kColourOut, 0.0, 10, false); }, "has no number field"},
        {"no such parameter", [&] { panel->number(300); }, "the effect has no parameter 300"},
        {"the input layer", [&] { panel->number(0); }, "the effect has no parameter 0"},
    };
    // The full state is taken once; every refused action must leave it unchanged.
    const std::string before = valuesOf(*instance);
    for (const auto& c : cases) {
        try {
            // Each action must throw PanelInputError whose message contains the expected text; if
            // it returns, the case fails.
            c.act();
            ADD_FAILURE() << c.what << " was taken";
        } catch (const PanelInputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << c.what << ": " << error.what();
        }
        EXPECT_EQ(valuesOf(*instance), before) << c.what;
    }
}

TEST_F(PanelControlsTest, ResetPutsEveryParameterBackAndAResetOfARowPutsBackItsParameterAlone)
{
    // Applying the effect picks a seed of its own; the one it was declared with is 10.
    ASSERT_EQ(panel->typeNumber(kSeed, "10").outcome.code, PF_Err_NONE);
    const std::string declared = valuesOf(*instance);
    ASSERT_EQ(panel->typeNumber(kFrequency, "7").outcome.code, PF_Err_NONE);
    ASSERT_EQ(panel->typeNumber(kSeed, "4242").outcome.code, PF_Err_NONE);
    ASSERT_EQ(panel->toggle(kLoop).code, PF_Err_NONE);
    ASSERT_EQ(panel->typeNumber(kLoopTime, "2").outcome.code, PF_Err_NONE);
    // Stop positions change as well, so the full reset must restore them too.
    setStops({{0.25, kOpaqueBlue}, {0.5, kOpaqueRed}, {0.75, kOpaqueBlue}});

    ASSERT_EQ(panel->resetParameter(kFrequency).code, PF_Err_NONE);
    // The row's reset returns Frequency to 0.5 and leaves the typed seed of 4242 as it is.
    EXPECT_EQ(panel->number(kFrequency), 0.5);
    EXPECT_EQ(panel->number(kSeed), 4242.0) << "only the row's own parameter goes back";

    ASSERT_EQ(panel->reset().code, PF_Err_NONE);
    // The full reset restores every value, including Loop (now off) and the stops.
    EXPECT_EQ(valuesOf(*instance), declared);
    EXPECT_TRUE(instance->streams().at(kLoopTime).hidden) << "the effect heard that Loop went off";
}

} // namespace
} // namespace vorlane::sim::test
