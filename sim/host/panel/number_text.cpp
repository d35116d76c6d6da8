/*
 * Turns typed text into a double. numberOfText caps the length, trims blanks at both ends, runs a
 * NumberTextReader over what remains, and turns the reader's first failure into a sentence that
 * quotes the trimmed text. The reader moves one pointer forward through sum, product, signedTerm
 * and term, each level calling the next, so * and / bind tighter than + and -, and a parenthesis
 * enters sum again one level deeper. Every failure goes through fail, which keeps only the first
 * kind and returns 0.0, so callers unwind without checking at each step.
 */
#include "panel/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace vorlane::sim {

namespace {

// The operators' other spellings, in UTF-8.
constexpr const char* kMinusSign = "\u2212";
constexpr const char* kTimesSign = "\u00d7";
constexpr const char* kDivisionSign = "\u00f7";

// None while the reading succeeds; each other value picks one of the sentences numberOfText
// writes.
enum class TextFailure { None, Malformed, DividedByZero, Overflow, TooDeep };

bool isTextBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isTextDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A recursive descent over the text, one character at a time and never back: sums of products of
// signed terms, a term being a number or a parenthesised sum. The first failure stops the reading;
// the values computed after it are never used.
class NumberTextReader {
public:
    // Reads the half-open range first..last; the text is not copied, so it must outlive the
    // reader.
    NumberTextReader(const char* first, const char* last) : at(first), end(last) {}

    double whole()
    {
        // Reads one sum from the start; anything left after it and its trailing blanks, such as
        // the ")" in "1)", makes the whole text malformed.
        const double value = sum(0);
        skipBlanks();
        if (failure_ == TextFailure::None && at != end)
            fail(TextFailure::Malformed);
        return value;
    }

    TextFailure failure() const { return failure_; }

private:
    double sum(int depth)
    {
        double value = product(depth);
        // The loop stops on the first failure, so a failed product's 0.0 is not combined further.
        // It works left to right, so "8-2-1" is (8-2)-1 = 5.
        while (failure_ == TextFailure::None) {
            skipBlanks();
            if (take("+"))
                value = checked(value + product(depth));
            else if (take("-") || take(kMinusSign))
                value = checked(value - product(depth));
            else
                break;
        }
        return value;
    }

    double product(int depth)
    {
        double value = signedTerm(depth);
        while (failure_ == TextFailure::None) {
            skipBlanks();
            // Products also group from the left: "8/2/2" is (8/2)/2 = 2.
            if (take("*") || take(kTimesSign)) {
                value = checked(value * signedTerm(depth));
            } else if (take("/") || take(kDivisionSign)) {
                const double divisor = signedTerm(depth);
                // This checks only a divisor that was read: a failed term also returns 0.0, and
                // that must not be reported as a division by zero.
                if (failure_ == TextFailure::None && divisor == 0.0)
                    return fail(TextFailure::DividedByZero);
                value = checked(value / divisor);
            } else {
                break;
            }
        }
        return value;
    }

    double signedTerm(int depth)
    {
        skipBlanks();
        // Only one sign is taken: after it, term reads no sign, so in "--3" number finds "-" under
        // the pointer and fails as malformed.
        if (take("-") || take(kMinusSign))
            return -term(depth);
        // A leading "+" is dropped, so "+3" reads as 3.
        take("+");
        return term(depth);
    }

    double term(int depth)
    {
        skipBlanks();
        if (!take("("))
            return number();
        // The outermost sum is depth 0, so with kMaxNumberTextNesting at 32 the 32nd nested "(" is
        // still read and the 33rd fails. This also bounds the recursion.
        if (depth == kMaxNumberTextNesting)
            return fail(TextFailure::TooDeep);
        const double value = sum(depth + 1);
        skipBlanks();
        // A missing ")" after a sound group is malformed; once reading has failed, nothing more is
        // reported.
        if (failure_ == TextFailure::None && !take(")"))
            fail(TextFailure::Malformed);
        return value;
    }

    // Digits with an optional point and exponent, and a digit before or after the point.
    double number()
    {
        // Scans the number's extent first, so that from_chars gets exactly its characters. "."
        // alone has no digits and fails; ".5" and "7." pass; "1e" or "1e+" with no exponent digits
        // fail here.
        const char* p = digits(at);
        bool hasDigits = p != at;
        if (p != end && *p == '.') {
            const char* fraction = digits(p + 1);
            hasDigits = hasDigits || fraction != p + 1;
            p = fraction;
        }
        if (!hasDigits)
            return fail(TextFailure::Malformed);
        if (p != end && (*p == 'e' || *p == 'E')) {
            const char* exponent = p + 1;
            if (exponent != end && (*exponent == '+' || *exponent == '-'))
                ++exponent;
            p = digits(exponent);
            if (p == exponent)
                return fail(TextFailure::Malformed);
        }
        double value = 0.0;
        // from_chars reads the C locale's notation, whatever locale the program runs in.
        const auto [stop, error] = std::from_chars(at, p, value, std::chars_format::general);
        // A magnitude too large for a double, such as 1e400, is reported as overflow rather than
        // as malformed text.
        if (error == std::errc::result_out_of_range)
            return fail(TextFailure::Overflow);
        if (error != std::errc() || stop != p)
            return fail(TextFailure::Malformed);
        // The pointer moves only after from_chars has read exactly the scanned characters.
        at = p;
        return value;
    }

    const char* digits(const char* p) const
    {
        while (p != end && isTextDigit(*p))
            ++p;
        return p;
    }

    void skipBlanks()
    {
        while (at != end && isTextBlank(*at))
            ++at;
    }

    bool take(const char* token)
    {
        const size_t length = std::strlen(token);
        // Compares bytes, so a multi-byte UTF-8 sign is taken whole or not at all. The length
        // check keeps memcmp inside the text.
        if (static_cast<size_t>(end - at) < length || std::memcmp(at, token, length) != 0)
            return false;
        at += length;
        return true;
    }

    double checked(double value)
    {
        // A sum or product that is not finite, such as 1e308+1e308 or 1e308*10, becomes Overflow.
        if (failure_ == TextFailure::None && !std::isfinite(value))
            fail(TextFailure::Overflow);
        return value;
    }

    double fail(TextFailure failure)
    {
        if (failure_ == TextFailure::None)
            failure_ = failure;
        return 0.0;
    }

    const char* at;
    const char* end;
    TextFailure failure_ = TextFailure::None;
};

} // namespace

std::optional<double> numberOfText(const std::string& text, std::string& why)
{
    // The length is counted in bytes before trimming: blanks count, and a three-byte sign counts
    // as three.
    if (text.size() > kMaxNumberTextLength) {
        why = "the text is longer than " + std::to_string(kMaxNumberTextLength) + " characters";
        return std::nullopt;
    }
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && isTextBlank(*first))
        ++first;
    while (last != first && isTextBlank(last[-1]))
        --last;
    // Blank-only text gets its own sentence instead of being reported as malformed.
    if (first == last) {
        why = "no number was typed";
        return std::nullopt;
    }
    NumberTextReader reader(first, last);
    const double value = reader.whole();
    // The message quotes the trimmed text, not the text as given.
    const std::string typed = "\"" + std::string(first, last) + "\"";
    switch (reader.failure()) {
    case TextFailure::None:
        return value;
    case TextFailure::Malformed:
        why = typed + " is not a number (digits with \".\" as the decimal point, or a sum such as 2*3+0.5)";
        break;
    case TextFailure::DividedByZero:
        why = typed + " divides by zero";
        break;
    case TextFailure::Overflow:
        why = typed + " is beyond the numbers a field can hold";
        break;
    case TextFailure::TooDeep:
        why = typed + " nests parentheses more than " + std::to_string(kMaxNumberTextNesting) + " deep";
        break;
    }
    return std::nullopt;
}

} // namespace vorlane::sim
