/*
 * Asks the host's application suite for one of its interface colours and converts it to floats
 * from 0 to 1, with full alpha. A refused suite or a failed query leaves the transparent black
 * default.
 */
#include "bridge/host_colour.h"

#include "host/host_services.h"

namespace vorlane {

namespace {
// 1/65535 as the single-precision factor a 16-bit channel is scaled by.
constexpr float kChannelScale = 1.5259021893143654e-05f;
} // namespace

HostColour getHostColour(const PF_InData* inData, PF_OutData* outData, PF_App_ColorType kind)
{
    HostColour colour;
    ScopedSuite app(inData, outData, kPFAppSuite, kPFAppSuiteVersion);
    if (app.ok()) {
        PF_App_Color hostColour{};
        // Only a successful query replaces the default. A channel of 65535 becomes 1.0, and 32768
        // becomes about 0.5.
        if (app.get<PFAppSuite6>().PF_AppGetColor(kind, &hostColour) == PF_Err_NONE)
            colour = HostColour{hostColour.red * kChannelScale, hostColour.green * kChannelScale,
                                hostColour.blue * kChannelScale, 1.0f};
    }
    // Called whether or not acquiring the suite succeeded, and its result is dropped.
    app.release();
    return colour;
}

} // namespace vorlane
