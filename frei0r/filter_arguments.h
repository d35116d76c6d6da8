// The filter's arguments for the parameters of an effect instance, as each program takes them on its
// command line, so that a gradient designed by hand in the simulated host can be used anywhere.
#pragma once

#include "streams/param_streams.h"

#include <string>
#include <utility>
#include <vector>

namespace vorlane::frei0r {

struct FilterArguments {
    // Each parameter's name and value as MLT takes them, e.g. the properties of the filter in a
    // project file.
    std::vector<std::pair<std::string, std::string>> properties;
    std::string ffmpeg;    // -vf 'frei0r=vorlane:...'
    std::string melt;      // -filter frei0r.vorlane Frequency=... ...
    std::string gstreamer; // frei0r-filter-vorlane frequency=... ...
    // Values beyond what the filter takes, and what it gets instead.
    std::vector<std::string> warnings;
};

// Each argument is quoted for a POSIX shell. The streams are only read.
FilterArguments filterArguments(sim::ParamStreams& streams);

} // namespace vorlane::frei0r
