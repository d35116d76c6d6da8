// A parameter array laid out as the effect declares it: the input layer, the controls, the stop
// count "Color Gradient" (an integer slider at index 8), 32 stop triplets (colour, opacity in
// percent, position) and "Color Out".
#pragma once

#include "pf_effect.h"

#include <array>
#include <vector>

namespace vorlane::test {

struct StopTriplet {
    PF_Pixel pixel; // alpha, red, green, blue
    double opacityPercent;
    double position;

    bool operator==(const StopTriplet& other) const;
};

class ParameterArray {
public:
    static constexpr int kSize = 106;

    ParameterArray();

    // What the host hands the effect: index 0 is the input layer.
    PF_ParamDef** get() { return pointers.data(); }
    PF_ParamDef& at(int index) { return defs[static_cast<size_t>(index)]; }

    A_long count() const;
    void setCount(A_long count);

    StopTriplet stop(int triplet) const;
    void setStop(int triplet, const StopTriplet& stop);

    // Sets count n and triplets 0..n-1 from the list.
    void setStops(const std::vector<StopTriplet>& stops);

    // The count and every triplet, to compare before and after.
    struct Values {
        A_long count;
        std::array<StopTriplet, 32> stops;
        bool operator==(const Values& other) const;
    };
    Values values() const;

    void clearChangeFlags();
    // Indices of every parameter whose changed flag is set, ascending.
    std::vector<int> changedIndices() const;

private:
    std::array<PF_ParamDef, kSize> defs{};
    std::array<PF_ParamDef*, kSize> pointers{};
};

// An opaque pixel.
PF_Pixel opaque(A_u_char red, A_u_char green, A_u_char blue);

} // namespace vorlane::test
