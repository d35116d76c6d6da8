/*
 * Converts stop components and opacity into registered parameter values, converts between editor
 * alpha and percent both ways, and reads numbers from checked-out parameters. Every step is done
 * in single precision and truncated, so the same inputs give the same bytes and percents.
 */
#include "gradient/stop_values.h"

namespace vorlane {

uint8_t registeredColourByte(float component)
{
    const float scaled = component * 255.0f;
    // Truncates, then keeps the low 8 bits: 0.5 gives 127.5, then 127; 1.0 gives 255.
    return static_cast<uint8_t>(static_cast<int32_t>(scaled) & 0xFF);
}

PF_Pixel stopToPixel(const GradientStop& stop)
{
    // PF_Pixel lists alpha first, then red, green and blue.
    return PF_Pixel{255, registeredColourByte(stop.red), registeredColourByte(stop.green),
                    registeredColourByte(stop.blue)};
}

double stopOpacityPercent(const GradientStop& stop)
{
    const float percent = stop.opacity * 100.0f;
    // The product is formed in float and only then widened, so its single-precision rounding
    // carries into the returned percent.
    return percent;
}

double opacityPercentFromAlpha(uint8_t alpha)
{
    const float fraction = static_cast<float>(alpha) / 255.0f;
    const float percent = fraction * 100.0f;
    return percent;
}

uint8_t alphaFromOpacityPercent(double opacityPercent)
{
    const float fraction = static_cast<float>(opacityPercent / 100.0);
    const float scaled = fraction * 255.0f;
    return static_cast<uint8_t>(static_cast<int32_t>(scaled));
}

double parameterNumber(const PF_ParamDef& def)
{
    // 16.16 fixed values are divided by 65536, e.g. 32768 reads as 0.5.
    constexpr double kFixedOne = 65536.0;
    double number = 0.0;
    switch (def.param_type) {
    case PF_Param_FLOAT_SLIDER:
        number = def.u.fs_d.value;
        break;
    case PF_Param_FIX_SLIDER:
        number = def.u.fd.value / kFixedOne;
        break;
    case PF_Param_ANGLE:
        number = def.u.ad.value / kFixedOne;
        break;
    default:
        break;
    }
    return static_cast<float>(number);
}

} // namespace vorlane
