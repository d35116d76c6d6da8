// The viewer's resolution, as compositing programs offer it: every pixel of the layer, every second,
// third or fourth, or Auto, as many as the viewer shows at its zoom.
#pragma once

namespace vorlane::studio {

enum class ViewerResolution { Full = 1, Half = 2, Third = 3, Quarter = 4, Auto = 0 };

// The divisor of the layer's size the resolution renders at, autoDivisor when it is Auto.
inline int divisorOf(ViewerResolution resolution, int autoDivisor)
{
    return resolution == ViewerResolution::Auto ? autoDivisor : static_cast<int>(resolution);
}

// Its name in the viewer's caption.
inline const char* nameOf(ViewerResolution resolution)
{
    switch (resolution) {
    case ViewerResolution::Full:
        return "Full";
    case ViewerResolution::Half:
        return "Half";
    case ViewerResolution::Third:
        return "Third";
    case ViewerResolution::Quarter:
        return "Quarter";
    case ViewerResolution::Auto:
        break;
    }
    return "Auto";
}

} // namespace vorlane::studio
