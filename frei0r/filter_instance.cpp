/*
 * Keeps one effect instance's parameter streams behind a mutex and turns them into a frame's fill
 * colour. The setters translate frei0r values into the effect's units, write them into the streams
 * and drop the cached colour. colourAt evaluates the expression chain's colour at a host time and
 * keeps it until the next change or a different time. update converts the host's time to seconds
 * and fills the frame, keeping alpha. Members are initialised in the header's order, so gradient,
 * chain and the default stops are built from already declared streams.
 */
#include "filter_instance.h"

#include "effect_streams.h"
#include "filter_parameters.h"
#include "gradient_text.h"
#include "params/parameter_indices.h"
#include "rgba_fill.h"
#include "streams/host_time.h"

#include <cmath>
#include <cstring>
#include <ostream>

namespace vorlane::frei0r {

namespace {

// The identity the simulated host gives the first instance it makes: wiggle's noise depends on it,
// and the filter's frames are those of that instance.
constexpr std::uint64_t kInstanceIdentity = 1;

sim::ParamStreams declaredStreams()
{
    sim::ParamStreams streams;
    declareEffectParameters(streams);
    return streams;
}

std::vector<sim::StreamStop> stopsOf(const sim::GradientStreams& gradient)
{
    std::vector<sim::StreamStop> stops;
    for (int t = 0; t < gradient.stopCount() && t < gradient.tripletCount(); ++t)
        stops.push_back(gradient.stop(t));
    return stops;
}

// Indices 0 to kFilterParameterCount - 1, the positions in filterParameters().
bool validIndex(int index)
{
    return index >= 0 && index < kFilterParameterCount;
}

} // namespace

FilterInstance::FilterInstance(unsigned width, unsigned height, double secondsPerTimeUnit, std::ostream& out)
    : pixels(static_cast<std::size_t>(width) * height),
      secondsPerUnit(secondsPerTimeUnit),
      messages(out),
      streams(declaredStreams()),
      gradient(streams),
      chain(streams, kInstanceIdentity),
      defaultStops(stopsOf(gradient)),
      shownText(gradientText(defaultStops))
{
}

void FilterInstance::changed()
{
    lastEvaluated.reset();
}

void FilterInstance::setNumber(int index, double value)
{
    if (!validIndex(index) || std::isnan(value))
        return;
    const FilterParameter& parameter = filterParameters()[static_cast<std::size_t>(index)];
    std::lock_guard<std::mutex> lock(mutex);
    if (parameter.kind == ParameterKind::Switch) {
        // frei0r's booleans are doubles: 0.5 and above is on.
        const bool on = value >= 0.5;
        // An unchanged switch returns here, keeping the cached colour and the installed
        // expressions.
        if ((streams.at(parameter.effectIndex).def.u.bd.value != 0) == on)
            return;
        streams.set(parameter.effectIndex, sim::ParamValue::ofBoolean(on));
        // The expressions depend on Loop, so they are reinstalled for its new state.
        if (parameter.effectIndex == param::kLoop)
            installEffectExpressions(streams, on);
    } else if (parameter.kind == ParameterKind::Number) {
        streams.set(parameter.effectIndex, sim::ParamValue::ofNumber(effectValue(parameter, value)));
    }
    changed();
}

double FilterInstance::number(int index)
{
    if (!validIndex(index))
        return 0.0;
    const FilterParameter& parameter = filterParameters()[static_cast<std::size_t>(index)];
    std::lock_guard<std::mutex> lock(mutex);
    const sim::ExpressionValue value = sim::ExpressionChain::staticValue(streams.at(parameter.effectIndex).def);
    const double effect = std::holds_alternative<double>(value) ? std::get<double>(value) : 0.0;
    // For example an effect Frequency of 5 reads back as 0.05; a value that is not a double reads
    // as 0.
    return effect / parameter.effectUnits;
}

void FilterInstance::setText(int index, const char* text)
{
    if (index != kGradientParameter || text == nullptr)
        return;
    // Hosts pass the same text again before every frame: it is read, and any problem said, once.
    const std::string_view given(text, strnlen(text, kLongestGradientText + 1));
    std::lock_guard<std::mutex> lock(mutex);
    // given holds at most kLongestGradientText + 1 characters, so a longer text is compared and
    // read by that prefix only.
    if (received && given == receivedText)
        return;
    received = true;
    receivedText = given;
    const GradientReading reading = readGradientText(given);
    if (!reading.problem.empty())
        messages << "vorlane: Gradient: " << reading.problem << std::endl;
    // An unusable text falls back to the default gradient captured at construction.
    const std::vector<sim::StreamStop>& stops = reading.usable ? reading.stops : defaultStops;
    gradient.setStops(stops);
    // The shown text is rebuilt from what the streams now hold, not copied from the given text.
    shownText = gradientText(stopsOf(gradient));
    changed();
}

const char* FilterInstance::text(int index)
{
    if (index != kGradientParameter)
        return "";
    std::lock_guard<std::mutex> lock(mutex);
    return shownText.c_str();
}

PF_Pixel FilterInstance::colourAt(double seconds)
{
    const A_long hostTime = sim::toHostTime(seconds);
    std::lock_guard<std::mutex> lock(mutex);
    // Seconds that convert to the same host time share one evaluation.
    if (!lastEvaluated || lastEvaluated->hostTime != hostTime)
        lastEvaluated = Evaluated{hostTime, chain.valueAt(param::kTempColor, hostTime).u.cd.value};
    return lastEvaluated->colour;
}

void FilterInstance::update(double time, const std::uint32_t* in, std::uint32_t* out)
{
    if (in == nullptr || out == nullptr)
        return;
    // time * secondsPerUnit converts the host's units to seconds; with a unit of 0.001, for
    // example, 2500 becomes 2.5.
    fillKeepingAlpha(in, out, pixels, colourAt(time * secondsPerUnit));
}

} // namespace vorlane::frei0r
