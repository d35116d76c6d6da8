// Where every parameter sits in the parameter array. Expressions, render, the gradient model and
// the editor all address parameters by these indices.
#pragma once

namespace vorlane::param {

constexpr int kInputLayer = 0;
constexpr int kFrequency = 1;
constexpr int kAmplitude = 2;
constexpr int kSeed = 3;
constexpr int kLoop = 4;
constexpr int kLoopTime = 5;
constexpr int kIntermediate = 6;
constexpr int kTempColor = 7;
constexpr int kColorGradient = 8; // the stop count, and the custom-drawn control
constexpr int kColorOut = 105;
constexpr int kCount = 106; // input layer included

constexpr int kStopTriplets = 32;

// Triplet t of the stops that follow the count parameter at countIndex.
constexpr int stopColour(int t, int countIndex = kColorGradient)
{
    return countIndex + 1 + 3 * t;
}
constexpr int stopOpacity(int t, int countIndex = kColorGradient)
{
    return countIndex + 2 + 3 * t;
}
constexpr int stopPosition(int t, int countIndex = kColorGradient)
{
    return countIndex + 3 + 3 * t;
}

static_assert(stopPosition(kStopTriplets - 1) + 1 == kColorOut, "the triplets end just before Color Out");

} // namespace vorlane::param
