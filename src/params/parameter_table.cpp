/*
 * Declares the effect's parameters to the host in the order their indices expect. The seven
 * controls at indices 1 to 7 come first, then the gradient block (the count slider at 8 with 32
 * hidden stop triplets), then Color Out at 105. Each group has its own ParameterDeclarer, so a
 * failure in one group is returned before the next group starts. The order of declaration alone
 * decides a parameter's index; the identifiers passed are separate numbers, and the gradient's
 * identifiers run upward from 2048.
 */
#include "params/parameter_table.h"

#include "gradient/stop_values.h"
#include "params/parameter_declarer.h"
#include "params/parameter_indices.h"

namespace vorlane {

namespace {

constexpr A_long kNoFlags = 0;
constexpr A_short kColorGradientUIWidth = 350;
constexpr A_short kColorGradientUIHeight = 100;
constexpr A_long kColorGradientId = 2048;
// The full A_long range is the count slider's valid range, so it accepts any integer the host
// stores, while its slider shows only 0 to 100.
constexpr A_long kSliderLimitMin = -2147483647 - 1;
constexpr A_long kSliderLimitMax = 2147483647;

// Stops beyond the triplets are not kept, but still counted.
constexpr PF_Pixel kUnusedStopColour{255, 255, 255, 255};
constexpr float kUnusedStopOpacity = 50.0f;

void declareStopTriplet(ParameterDeclarer& declare, A_long id, const GradientStop* stop)
{
    // A null stop stands for a triplet past the end of the list. It gets white, 50 percent opacity
    // and position 0.
    const PF_Pixel colour = stop != nullptr ? stopToPixel(*stop) : kUnusedStopColour;
    const float opacity = stop != nullptr ? static_cast<float>(stopOpacityPercent(*stop)) : kUnusedStopOpacity;
    const float position = stop != nullptr ? static_cast<float>(stop->position) : 0.0f;

    // Colour, opacity and position take the identifiers id, id + 1 and id + 2, in the same order
    // as stopColour, stopOpacity and stopPosition.
    declare.colour("      Pt Color", id, PF_ParamFlag_CANNOT_TIME_VARY, PF_PUI_INVISIBLE, colour);
    declare.floatSlider("      Pt Opacity", id + 1, PF_ParamFlag_CANNOT_TIME_VARY, PF_PUI_INVISIBLE,
                        {0.0f, 100.0f, 0.0f, 100.0f}, opacity, 1, PF_ValueDisplayFlag_PERCENT);
    declare.floatSlider("Position", id + 2, PF_ParamFlag_CANNOT_TIME_VARY, PF_PUI_INVISIBLE, {0.0f, 1.0f, 0.0f, 1.0f},
                        position, 3, PF_ValueDisplayFlag_NONE);
}

} // namespace

PF_Err declareGradient(PF_InData* inData, PF_OutData*, A_long baseId, const GradientStopList& stops)
{
    ParameterDeclarer declare(inData);
    declare.customUISize(kColorGradientUIWidth, kColorGradientUIHeight);
    // This slider takes the 350 × 100 size set just above. Its value is the number of stops, and
    // that count is kept even when it is more than 32.
    declare.slider("Color Gradient", baseId, PF_ParamFlag_CANNOT_TIME_VARY, PF_PUI_TOPIC | PF_PUI_CONTROL,
                   kSliderLimitMin, kSliderLimitMax, 0, 100, static_cast<A_long>(stops.size()));
    for (int t = 0; t < param::kStopTriplets; ++t) {
        // With 3 stops, triplets 0 to 2 take their values and triplets 3 to 31 get the unused
        // defaults. Any stops past the 32nd are counted but never declared.
        const GradientStop* stop = t < static_cast<int>(stops.size()) ? &stops[t] : nullptr;
        // t = 0 gives identifiers 2049 to 2051, and t = 31 gives 2142 to 2144, which is baseId +
        // 96.
        declareStopTriplet(declare, baseId + 1 + 3 * t, stop);
    }
    return declare.result();
}

PF_Err parametersSetup(PF_InData* inData, PF_OutData* outData)
{
    ParameterDeclarer declare(inData);
    declare.floatSlider("Frequency", 1, kNoFlags, 0, {0.0f, 100.0f, 0.0f, 1.0f}, 0.5f, 2, PF_ValueDisplayFlag_NONE);
    declare.floatSlider("Amplitude", 2, kNoFlags, 0, {0.0f, 100.0f, 0.0f, 100.0f}, 100.0f, 2, PF_ValueDisplayFlag_NONE);
    declare.slider("Seed", 3, PF_ParamFlag_CANNOT_TIME_VARY, 0, 0, 100000, 0, 100, 10);
    // It lands at index 4 because it is declared fourth, even though its identifier is 8.
    declare.checkbox("Loop", 8, PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_SUPERVISE);
    declare.floatSlider("Loop time (sec)", 9, kNoFlags, 0, {0.0f, 100000000.0f, 0.0f, 10.0f}, 5.0f, 2,
                        PF_ValueDisplayFlag_NONE);
    declare.floatSlider("Intermediate", 4, kNoFlags, PF_PUI_INVISIBLE, {-100.0f, 100.0f, 0.0f, 100.0f}, 0.0f, 2,
                        PF_ValueDisplayFlag_NONE);
    declare.colour("Temp Color", 6, kNoFlags, PF_PUI_INVISIBLE, PF_Pixel{255, 128, 255, 255});
    if (declare.result() != PF_Err_NONE)
        return declare.result();

    // On a gradient failure, Color Out stays undeclared and num_params is never set.
    if (const PF_Err err = declareGradient(inData, outData, kColorGradientId, defaultGradient()))
        return err;

    // A new declarer, because Color Out must come directly after the gradient block, at index 105.
    ParameterDeclarer declareOut(inData);
    declareOut.colour("Color Out", 5, kNoFlags, 0, PF_Pixel{255, 255, 255, 255});
    if (declareOut.result() != PF_Err_NONE)
        return declareOut.result();

    PF_CustomUIInfo ui{};
    ui.events = PF_CustomEFlag_EFFECT;
    const PF_Err registered = inData->inter.register_ui(inData->effect_ref, &ui);
    // Set whether or not register_ui succeeded, since all 105 declared parameters are already in
    // place; 106 counts the input layer too.
    outData->num_params = param::kCount;
    return registered;
}

} // namespace vorlane
