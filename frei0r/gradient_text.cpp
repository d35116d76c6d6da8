/*
 * Reads and writes the gradient's one-line text. Reading refuses an over-long text outright,
 * splits the rest on blanks and parses each of the first kMaxGradientStops words as
 * colour/opacity/position. The first word that fails refuses the whole text, leaving no stops and
 * usable false. After that the kept stops are clamped and then sorted, and each change adds a
 * sentence to problem, joined by semicolons. Writing goes the other way: a lower-case hex colour
 * and two decimals joined by slashes, with stops separated by single spaces.
 */
#include "gradient_text.h"

#include "decimal_text.h"
#include "gradient/gradient_stop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace vorlane::frei0r {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
// Only error messages use this: shown() cuts a longer word to 40 characters and adds "...".
constexpr std::size_t kShownCharacters = 40;

std::optional<int> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// A leading '#' is optional, and exactly six hex digits must follow, e.g. "#ff8000" gives red 255,
// green 128, blue 0.
std::optional<PF_Pixel> readColour(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6)
        return std::nullopt;
    A_u_char bytes[3];
    for (int i = 0; i < 3; ++i) {
        const auto high = hexDigit(text[2 * i]);
        const auto low = hexDigit(text[2 * i + 1]);
        if (!high || !low)
            return std::nullopt;
        bytes[i] = static_cast<A_u_char>(*high * 16 + *low);
    }
    // PF_Pixel lists alpha first, so this is alpha 255, fully opaque, followed by the three parsed
    // bytes.
    return PF_Pixel{255, bytes[0], bytes[1], bytes[2]};
}

// A finite decimal number and nothing else; std::from_chars ignores the locale.
std::optional<double> readNumber(std::string_view text)
{
    double value = 0.0;
    // All of the text must be consumed, so "1.5x" is refused. std::from_chars takes no leading
    // '+', so "+1" is refused too, and "inf" or "nan" parse but fail the finiteness test.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A stop as written, its numbers not yet brought into range.
std::optional<sim::StreamStop> readStop(std::string_view text)
{
    const std::size_t first = text.find('/');
    // The second slash is looked for only after a first one is found, and a missing one of either
    // refuses the word.
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto colour = readColour(text.substr(0, first));
    // For "ff0000/50/0.25", first is 6 and second is 9, so the opacity text is "50" and the
    // position text is "0.25". Any further '/' stays in the position text and makes it fail.
    const auto opacity = readNumber(text.substr(first + 1, second - first - 1));
    const auto position = readNumber(text.substr(second + 1));
    if (!colour || !opacity || !position)
        return std::nullopt;
    return sim::StreamStop{*colour, *opacity, *position};
}

std::string shown(std::string_view text)
{
    if (text.size() <= kShownCharacters)
        return std::string(text);
    return std::string(text.substr(0, kShownCharacters)) + "...";
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> found;
    std::size_t start = text.find_first_not_of(kBlanks);
    while (start != std::string_view::npos) {
        // find_first_of returns npos for the last word, and min turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
        found.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(kBlanks, end);
    }
    return found;
}

void append(std::string& problem, const std::string& what)
{
    // The first message stands alone, and later ones are joined with "; ".
    problem += problem.empty() ? what : "; " + what;
}

// Clamps every stop into range, and says so once for each kind of value that was out of it.
void clampStops(std::vector<sim::StreamStop>& stops, std::string& problem)
{
    bool opacityClamped = false;
    bool positionClamped = false;
    for (sim::StreamStop& stop : stops) {
        const double opacity = std::clamp(stop.opacity, 0.0, 100.0);
        const double position = std::clamp(stop.position, 0.0, 1.0);
        // Once a flag is set it stays set, so each kind of clamp is reported once however many
        // stops it hit.
        opacityClamped = opacityClamped || opacity != stop.opacity;
        positionClamped = positionClamped || position != stop.position;
        stop.opacity = opacity;
        stop.position = position;
    }
    if (opacityClamped)
        append(problem, "opacities outside 0..100 are clamped");
    if (positionClamped)
        append(problem, "positions outside 0..1 are clamped");
}

void sortStops(std::vector<sim::StreamStop>& stops, std::string& problem)
{
    const auto byPosition = [](const sim::StreamStop& a, const sim::StreamStop& b) { return a.position < b.position; };
    // The check keeps the message out when the stops are already in order. Equal positions count
    // as in order.
    if (std::is_sorted(stops.begin(), stops.end(), byPosition))
        return;
    std::stable_sort(stops.begin(), stops.end(), byPosition);
    append(problem, "stops out of order are sorted by position");
}

GradientReading refused(const std::string& why)
{
    return GradientReading{false, {}, why + "; the default gradient is used"};
}

} // namespace

GradientReading readGradientText(std::string_view text)
{
    if (text.size() > kLongestGradientText)
        return refused("the text is longer than " + std::to_string(kLongestGradientText) + " characters");
    const std::vector<std::string_view> written = words(text);
    // usable starts true, so a text that is empty or all blanks reads as usable with no stops.
    GradientReading reading{true, {}, {}};
    // Words past the limit are never parsed, so a malformed word there does not refuse the text.
    for (std::size_t i = 0; i < written.size() && i < kMaxGradientStops; ++i) {
        const auto stop = readStop(written[i]);
        if (!stop)
            return refused("stop " + std::to_string(i + 1) + " \"" + shown(written[i]) +
                           "\" is not RRGGBB/opacity/position");
        reading.stops.push_back(*stop);
    }
    if (written.size() > kMaxGradientStops)
        append(reading.problem, std::to_string(written.size()) + " stops are more than " +
                                    std::to_string(kMaxGradientStops) + "; the first " +
                                    std::to_string(kMaxGradientStops) + " are used");
    // Clamping runs first so that sorting sees the final positions. Positions 2 then 1.5 both
    // clamp to 1, which is a tie, so no sort is reported.
    clampStops(reading.stops, reading.problem);
    sortStops(reading.stops, reading.problem);
    return reading;
}

std::string gradientText(const std::vector<sim::StreamStop>& stops)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const sim::StreamStop& stop : stops) {
        if (!text.empty())
            text += ' ';
        for (const A_u_char byte : {stop.colour.red, stop.colour.green, stop.colour.blue}) {
            // The high nibble comes first, e.g. byte 171 becomes "ab".
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        }
        text += '/' + decimalText(stop.opacity) + '/' + decimalText(stop.position);
    }
    return text;
}

} // namespace vorlane::frei0r
