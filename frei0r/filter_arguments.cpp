/*
 * Turns the effect's current parameter values into the filter's command-line arguments for MLT,
 * melt, ffmpeg and GStreamer. parameterTexts first renders each filter parameter once, in
 * filterParameters order: the gradient as its text, a switch as on or off, and a number converted
 * to the filter's 0..1 scale and capped at 1 with a warning. filterArguments then spells those
 * texts in each program's own syntax and shell-quotes every word.
 */
#include "filter_arguments.h"

#include "decimal_text.h"
#include "filter_parameters.h"
#include "gradient_text.h"
#include "streams/gradient_streams.h"

#include <algorithm>
#include <cctype>

namespace vorlane::frei0r {

namespace {

// One shell word: quoted when it holds anything but letters, digits and a few safe marks.
std::string shellWord(const std::string& text)
{
    // Empty text is never plain, so it becomes ''.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("-_.,/=:+").find(static_cast<char>(c)) != std::string_view::npos;
    });
    if (plain)
        return text;
    std::string quoted = "'";
    // A single quote ends the quoting, adds an escaped quote and reopens it, so it's becomes
    // 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// GStreamer names properties in lower case with dashes for blanks.
std::string propertyName(const char* name)
{
    std::string property(name);
    for (char& c : property)
        c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return property;
}

struct ParameterText {
    const FilterParameter* parameter;
    std::string value; // a number or the gradient's text
    bool on = false;   // for a switch
};

std::vector<ParameterText> parameterTexts(sim::ParamStreams& streams, std::vector<std::string>& warnings)
{
    std::vector<ParameterText> texts;
    for (const FilterParameter& parameter : filterParameters()) {
        const PF_ParamDef& def = streams.at(parameter.effectIndex).def;
        if (parameter.kind == ParameterKind::Text) {
            sim::GradientStreams gradient(streams);
            std::vector<sim::StreamStop> stops;
            // Stops run only as far as both counts reach.
            for (int t = 0; t < gradient.stopCount() && t < gradient.tripletCount(); ++t)
                stops.push_back(gradient.stop(t));
            texts.push_back({&parameter, gradientText(stops)});
        } else if (parameter.kind == ParameterKind::Switch) {
            texts.push_back({&parameter, {}, def.u.bd.value != 0});
        } else {
            const double effect = def.param_type == PF_Param_SLIDER ? def.u.sd.value : def.u.fs_d.value;
            double value = filterValue(parameter, effect);
            // For example a Frequency of 250 gives 2.5, so the warning reads "Frequency 250 is
            // more than the filter takes; it gets 100" and the argument is 1.
            if (value > 1.0) {
                warnings.push_back(std::string(parameter.name) + " " + decimalText(effect) +
                                   " is more than the filter takes; it gets " + decimalText(parameter.effectUnits));
                value = 1.0;
            }
            texts.push_back({&parameter, decimalText(value)});
        }
    }
    return texts;
}

} // namespace

FilterArguments filterArguments(sim::ParamStreams& streams)
{
    FilterArguments arguments;
    const std::vector<ParameterText> texts = parameterTexts(streams, arguments.warnings);

    std::string ffmpegValues;
    arguments.melt = "-filter frei0r.vorlane";
    arguments.gstreamer = "frei0r-filter-vorlane";
    for (const ParameterText& text : texts) {
        const bool isSwitch = text.parameter->kind == ParameterKind::Switch;
        // ffmpeg takes the values by position, joined by '|', with switches as y or n.
        ffmpegValues += (ffmpegValues.empty() ? "" : "|") + (isSwitch ? std::string(text.on ? "y" : "n") : text.value);
        arguments.properties.emplace_back(text.parameter->name, isSwitch ? (text.on ? "1" : "0") : text.value);
        // A name with a blank, as in "Loop time=0.01", makes the whole word quoted.
        arguments.melt += " " + shellWord(arguments.properties.back().first + "=" + arguments.properties.back().second);
        // GStreamer's gradient text sits in double quotes, and those quotes make the shell word
        // quoted again.
        const std::string gstValue = isSwitch                                      ? (text.on ? "true" : "false")
                                     : text.parameter->kind == ParameterKind::Text ? "\"" + text.value + "\""
                                                                                   : text.value;
        arguments.gstreamer += " " + shellWord(propertyName(text.parameter->name) + "=" + gstValue);
    }
    arguments.ffmpeg = "-vf " + shellWord("frei0r=vorlane:" + ffmpegValues);
    return arguments;
}

} // namespace vorlane::frei0r
