// What the host knows of the effect's gradient, learnt from what the effect declared: the parameter
// that draws its own control holds the stop count, and the stop triplets (colour, opacity, position;
// hidden) follow it. The validator, the fuzz targets, the benchmarks, scripts and tests read and
// write stops through this one place.
#pragma once

#include "streams/param_streams.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::sim {

// One stop as the host's streams hold it.
struct StreamStop {
    PF_Pixel colour{};
    double opacity = 100.0; // percent
    double position = 0.0;
};

class GradientStreams {
public:
    // Throws std::runtime_error when the effect declared no parameter with a control of its own.
    explicit GradientStreams(ParamStreams& streams);

    int countIndex() const { return countIndex_; }
    // How many triplets follow the count: the most stops the gradient can hold.
    int tripletCount() const { return tripletCount_; }
    int colourIndex(int t) const { return countIndex_ + 1 + 3 * t; }
    int opacityIndex(int t) const { return countIndex_ + 2 + 3 * t; }
    int positionIndex(int t) const { return countIndex_ + 3 + 3 * t; }

    // The count parameter's static value.
    int stopCount() const;
    StreamStop stop(int t) const;
    // Sets the count and the first stops.size() triplets as a user would (clamped to their ranges).
    // False when a value was refused.
    bool setStops(const std::vector<StreamStop>& stops);

    // Why the stops do not form a gradient (count within 0..triplets, the first count positions in
    // 0..1 and in order), or nothing. A count that was already outside its range before a gesture
    // (countBefore) may stay so: only the positions are checked then.
    std::optional<std::string> invariantFailure(int countBefore) const;

private:
    ParamStreams& streams;
    int countIndex_;
    int tripletCount_ = 0;
};

// A legal gradient drawn from between(low, high), a source of whole numbers in [low, high]: any
// count of stops with any colours, opacities and positions.
std::vector<StreamStop> randomStops(int tripletCount, const std::function<int(int, int)>& between);

} // namespace vorlane::sim
