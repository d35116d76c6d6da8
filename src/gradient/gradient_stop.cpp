/*
 * Supplies the default stop list: opaque blue at position 0 and opaque red at position 1.
 */
#include "gradient/gradient_stop.h"

namespace vorlane {

GradientStopList defaultGradient()
{
    return {
        GradientStop{0.0, 0.0f, 0.0f, 1.0f, 1.0f},
        GradientStop{1.0, 1.0f, 0.0f, 0.0f, 1.0f},
    };
}

} // namespace vorlane
