// One instance of the filter: the effect's parameters with its expressions, evaluated at each frame's
// time, and the frame filled with the resulting colour.
//
// The colour is a function of the parameters and the time alone, so that a host may make one instance
// per thread, hand them times in any order, or call update on one instance from several threads at
// once (each with a slice of the frame).
#pragma once

#include "streams/expression_chain.h"
#include "streams/gradient_streams.h"
#include "streams/param_streams.h"

#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::frei0r {

class FilterInstance {
public:
    // width × height is what each update fills. secondsPerTimeUnit converts the host's times to
    // seconds. Messages about bad values go to messages.
    FilterInstance(unsigned width, unsigned height, double secondsPerTimeUnit, std::ostream& messages);

    // Number and switch parameters, in the filter's units (see filter_parameters.h). A value that is
    // not a number leaves the parameter as it was.
    void setNumber(int index, double value);
    double number(int index);

    // The gradient as text (see gradient_text.h). A text with no plain meaning gives the default
    // gradient; what was wrong is said once for each text received. No text leaves it as it was.
    void setText(int index, const char* text);
    // The gradient in use as text; the pointer stays valid until the next call on this instance.
    const char* text(int index);

    // Fills out from in at the host's time.
    void update(double time, const std::uint32_t* in, std::uint32_t* out);

    // The colour the frame is filled with at a time in seconds.
    PF_Pixel colourAt(double seconds);

private:
    void changed();

    std::size_t pixels;
    double secondsPerUnit;
    std::ostream& messages;

    std::mutex mutex;
    sim::ParamStreams streams;
    sim::GradientStreams gradient;
    sim::ExpressionChain chain;
    std::vector<sim::StreamStop> defaultStops;
    std::string receivedText;
    bool received = false;
    std::string shownText;

    // The colour of the last time asked, kept until a parameter changes: slices of one frame ask
    // for the same time.
    struct Evaluated {
        A_long hostTime;
        PF_Pixel colour;
    };
    std::optional<Evaluated> lastEvaluated;
};

} // namespace vorlane::frei0r
