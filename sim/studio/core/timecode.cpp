#include "timecode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>

namespace vorlane::studio {

namespace {

// Frames in a second of timecode: the rate rounded, 30 for 29.97.
long timecodeRate(double fps)
{
    return std::max(1L, std::lround(fps));
}

const char* const kForms = "type a timecode (00:00:01:15), a frame number (45) or seconds (1.5s)";

// The frame a timecode's fields name, each field within its range but the first; text that is no
// timecode is refused as no time at all, the forms a time takes being the last tried.
double frameOfTimecode(const std::string& text, double fps)
{
    static const std::regex fields(R"((\d{1,9})(?::(\d{1,9}))?(?::(\d{1,9}))?:(\d{1,9}))");
    std::smatch match;
    if (!std::regex_match(text, match, fields))
        throw TimeEntryError("\"" + text + "\" is not a time: " + kForms + ".");
    // Hours, minutes, seconds and frames, as far as given: the last field counts frames.
    std::vector<long> given;
    for (size_t i = 1; i < match.size(); ++i)
        if (match[i].matched)
            given.push_back(std::stol(match[i].str()));
    const long rate = timecodeRate(fps);
    const long limits[] = {rate, 60, 60};
    const char* const names[] = {"frames", "seconds", "minutes"};
    double frame = 0.0;
    double unit = 1.0;
    for (size_t i = 0; i < given.size(); ++i) {
        const long value = given[given.size() - 1 - i];
        const bool leading = i == given.size() - 1;
        if (i < 3 && !leading && value >= limits[i])
            throw TimeEntryError("\"" + text + "\" has " + std::to_string(value) + " " + names[i] +
                                 ": they count 0 to " + std::to_string(limits[i] - 1) + ".");
        frame += value * unit;
        unit *= i == 0 ? rate : 60;
    }
    return frame;
}

} // namespace

std::string timecodeOf(int frame, double fps)
{
    const long rate = timecodeRate(fps);
    const long seconds = frame / rate;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60,
                  frame % rate);
    return text;
}

int frameOfTypedTime(const std::string& typed, double fps, int frameCount)
{
    static const std::regex blanks(R"(^\s+|\s+$)");
    static const std::regex frameNumber(R"(\d{1,9})");
    static const std::regex seconds(R"((\d+(?:\.\d*)?|\.\d+)\s*[sS])");
    const std::string text = std::regex_replace(typed, blanks, "");
    std::smatch match;
    double frame = 0.0;
    if (text.empty())
        throw TimeEntryError(std::string("No time was typed: ") + kForms + ".");
    if (std::regex_match(text, frameNumber))
        frame = std::stod(text);
    else if (std::regex_match(text, match, seconds))
        frame = std::round(std::stod(match[1].str()) * fps);
    else
        frame = frameOfTimecode(text, fps);
    const int last = frameCount - 1;
    if (!(frame <= last))
        throw TimeEntryError("\"" + text + "\" is past the composition's end: its last frame is " +
                             std::to_string(last) + ", " + timecodeOf(last, fps) + ".");
    return static_cast<int>(frame);
}

} // namespace vorlane::studio
