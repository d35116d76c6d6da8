#include "steady_position.h"

#include <cstdlib>

namespace vorlane::studio {

namespace {

// How far from wanted the search goes: a round trip moves the window by less than a point, so a
// position that stays lies within a point of any other.
constexpr int kReach = 2;

} // namespace

int steadyPosition(int wanted, const PlacementAxis& axis, const AxisConversion& toPixels,
                   const AxisConversion& toPoints)
{
    // Where the window manager puts the frame when JUCE asks for the window at position.
    const auto frameStart = [&](int position) { return toPixels(position) - axis.frameBeforeCounted; };
    const auto stays = [&](int position) { return toPoints(frameStart(position) + axis.frameBefore) == position; };
    const auto inside = [&](int position) {
        const int start = frameStart(position);
        return start >= axis.areaStart && start + axis.framedLength <= axis.areaStart + axis.areaLength;
    };
    // Twice the distance between the frame's middle and the work area's, in whole pixels.
    const auto offCentre = [&](int position) {
        return std::abs(2 * frameStart(position) + axis.framedLength - (2 * axis.areaStart + axis.areaLength));
    };
    int best = wanted;
    bool found = false;
    for (int position = wanted - kReach; position <= wanted + kReach; ++position)
        if (stays(position) && inside(position) && (!found || offCentre(position) < offCentre(best))) {
            best = position;
            found = true;
        }
    return best;
}

} // namespace vorlane::studio
