// Which unit of time a frei0r host passes to the filter. ffmpeg's frei0r filter (in libavfilter)
// passes milliseconds; MLT and GStreamer pass seconds. The filter tells them apart by the code that
// calls it, so that a user never has to say which program runs it.
#pragma once

namespace vorlane::frei0r {

// The seconds in one unit of the time passed by the code at callerAddress: 0.001 when that code
// belongs to libavfilter (its object exports avfilter_version), else 1.
double secondsPerTimeUnit(const void* callerAddress);

} // namespace vorlane::frei0r
