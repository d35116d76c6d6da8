/*
 * Reads the user's stops at a time. The count comes from the params array, and each triplet's
 * position, colour and opacity parameters are checked out one at a time, read, and checked in
 * again. The stop's opacity is the colour's alpha scaled by the opacity percent. One SuiteCache
 * holds the colour suite for the whole loop and releases it when the function returns or throws.
 */
#include "gradient/read_gradient_stops.h"

#include "gradient/stop_values.h"
#include "host/host_services.h"
#include "params/parameter_indices.h"
#include "pf_suites.h"

namespace vorlane {

namespace {

// Checks a parameter out at the time and hands it to use (nothing when the check-out was refused);
// it is checked in again however use ends.
template <typename Use>
void withCheckedOut(PF_InData* inData, int index, A_long time, Use use)
{
    // The destructor checks the parameter back in whether use returns or throws, but only when the
    // checkout succeeded.
    struct CheckedOut {
        PF_InData* inData;
        PF_ParamDef def{};
        bool valid = false;
        ~CheckedOut()
        {
            if (valid)
                inData->inter.checkin_param(inData->effect_ref, &def);
        }
    } param{inData};
    param.valid = inData->inter.checkout_param(inData->effect_ref, index, time, inData->time_step, inData->time_scale,
                                               &param.def) == PF_Err_NONE;
    // use receives null for a refused checkout, so each caller keeps its default value.
    use(param.valid ? &param.def : nullptr);
}

} // namespace

GradientStopList readGradientStops(PF_InData* inData, PF_ParamDef* params[], A_long time, int countIndex)
{
    GradientStopList stops;
    // Throws HostError when the input record has no basic suite.
    SuiteCache suites(inData->pica_basicP);

    const A_long count = params[countIndex]->u.sd.value;
    // Reads at most kMaxGradientStops triplets even if the count is larger; a count of zero or
    // below gives an empty list.
    for (A_long i = 0; i < kMaxGradientStops && i < count; ++i) {
        double position = 0.0;
        PF_PixelFloat colour{0.0f, 0.0f, 0.0f, 0.0f};
        double opacity = 0.0;

        withCheckedOut(inData, param::stopPosition(i, countIndex), time, [&](const PF_ParamDef* def) {
            if (def != nullptr)
                position = parameterNumber(*def);
        });
        withCheckedOut(inData, param::stopColour(i, countIndex), time, [&](const PF_ParamDef* def) {
            // Only a colour parameter is read; the colour suite is acquired on first use, and a
            // failed conversion puts the colour back to all zeros.
            if (def != nullptr && def->param_type == PF_Param_COLOR) {
                const auto& colours = suites.get<PF_ColorParamSuite1>(kPFColorParamSuite, kPFColorParamSuiteVersion);
                if (colours.PF_GetFloatingPointColorFromColorDef(inData->effect_ref, def, &colour) != PF_Err_NONE)
                    colour = PF_PixelFloat{0.0f, 0.0f, 0.0f, 0.0f};
            }
        });
        withCheckedOut(inData, param::stopOpacity(i, countIndex), time, [&](const PF_ParamDef* def) {
            if (def != nullptr)
                opacity = parameterNumber(*def);
        });

        // The opacity parameter is a percent: alpha 1 with opacity 50 gives 0.5, and a colour left
        // at zero gives opacity 0 whatever the percent.
        const double stopOpacity = static_cast<double>(colour.alpha) * (opacity / 100.0);
        stops.push_back(GradientStop{position, colour.red, colour.green, colour.blue, static_cast<float>(stopOpacity)});
    }
    return stops;
}

} // namespace vorlane
