/*
 * Turns the composition dialog's texts into a checked composition, and a composition into those
 * texts. compositionFrom checks the fields in order (width, height, their product, frame rate,
 * duration, background) and stops at the first that fails, returning a FieldError with the
 * dialog's label and what that field accepts. fieldsOf writes each value as text.
 */
#include "composition_fields.h"

#include "files/input_limits.h"
#include "panel/number_text.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace vorlane::studio {

namespace {

constexpr double kMostFps = 240.0;
constexpr int kMostFrames = 100000;

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    // Text that is all blanks gives an empty string; whenever first is found, last is too.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::optional<int> wholeNumber(const std::string& text)
{
    const std::string t = trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars rejects a leading '+' and stops at trailing text, so "12px" fails because end is
    // left at 'p'; a number too large for int fails with result_out_of_range.
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

// A number as the panel's number fields read one (a sum too), whatever the locale.
std::optional<double> decimal(const std::string& text)
{
    std::string why;
    return sim::numberOfText(text, why);
}

std::string shortest(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Ten significant digits in the classic locale, so 29.97 prints as "29.97" with '.' as the
    // decimal point, whatever the user's locale.
    out.precision(10);
    out << value;
    return out.str();
}

} // namespace

CompositionFields fieldsOf(const sim::Composition& c)
{
    return {std::to_string(c.width), std::to_string(c.height), shortest(c.fps), shortest(c.duration),
            sim::backgroundText(c.background)};
}

std::variant<sim::Composition, FieldError> compositionFrom(const CompositionFields& fields)
{
    sim::Composition c;
    const std::string side = "a whole number of pixels from 1 to " + std::to_string(sim::kMaxLayerSide);
    const auto width = wholeNumber(fields.width);
    if (!width || *width < 1 || *width > sim::kMaxLayerSide)
        return FieldError{"Width", side};
    const auto height = wholeNumber(fields.height);
    if (!height || *height < 1 || *height > sim::kMaxLayerSide)
        return FieldError{"Height", side};
    // Each side fits an int, but their product is taken as long long so it cannot overflow before
    // the comparison.
    if (static_cast<long long>(*width) * *height > sim::kMaxLayerPixels)
        return FieldError{"Height", "at most " + std::to_string(sim::kMaxLayerPixels) + " pixels in all"};
    c.width = *width;
    c.height = *height;
    const auto fps = decimal(fields.fps);
    if (!fps || *fps < 1.0 || *fps > kMostFps)
        return FieldError{"Frame rate", "frames per second from 1 to " + shortest(kMostFps)};
    c.fps = *fps;
    const auto duration = decimal(fields.duration);
    // Duration is checked in frames: at 30 fps the least accepted is 1/60 s (0.5 frames, which
    // rounds to one), the most 100000 frames; a negative duration fails the first test.
    if (!duration || *duration * c.fps < 0.5 || *duration * c.fps > kMostFrames)
        return FieldError{"Duration", "seconds, from one frame to " + std::to_string(kMostFrames) + " frames"};
    c.duration = *duration;
    const auto background = sim::parseBackground(trimmed(fields.background));
    if (!background)
        return FieldError{"Background", "a colour written #rrggbb"};
    c.background = *background;
    return c;
}

} // namespace vorlane::studio
