#include "input_file.h"

#include "files/input_limits.h"
#include "files/input_open.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace vorlane::sim {

namespace {

const std::string kTooLarge = "is larger than " + std::to_string(kMaxInputFileBytes) + " bytes";

// The place of the character at a position counted from 1 (the parser's count of the characters it
// read, the last of them the one it stumbled on), as an editor shows it: lines and columns from 1.
std::string placeIn(const std::string& text, size_t position)
{
    const size_t at = std::min(position == 0 ? 0 : position - 1, text.size());
    const size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1; // npos + 1 is 0: the first line
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Builds the document as nlohmann's own builder does and checks the bounds as the parser reads. No
// event looks back over what came before: nlohmann's callback parser, at each object's end, looks
// through the members of the array or object around it, which made a wide one's parse quadratic.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Builder = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

public:
    BoundedBuilder(nlohmann::json& root, const std::string& text, const JsonLimits& limits)
        : Builder(root), text(text), limits(limits)
    {
    }

    bool null() { return arrives(), Builder::null(); }
    bool boolean(bool value) { return arrives(), Builder::boolean(value); }
    bool number_integer(number_integer_t value) { return arrives(), Builder::number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return arrives(), Builder::number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& written)
    {
        return arrives(), Builder::number_float(value, written);
    }
    bool string(string_t& value) { return arrives(), Builder::string(value); }

    bool start_object(std::size_t length) { return opens(nullptr), Builder::start_object(length); }
    bool start_array(std::size_t length) { return opens(member), Builder::start_array(length); }
    bool end_object() { return closes(), Builder::end_object(); }
    bool end_array() { return closes(), Builder::end_array(); }

    // Syntax errors throw nlohmann's parse_error, which parseInputJson turns into JsonSyntaxError. A
    // number too large for a double (1e999) is no syntax error, and nlohmann's exception for it
    // would not say where it is.
    using Builder::parse_error;
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::out_of_range&)
    {
        throw InputFileError("holds a number too large to read (at " + placeIn(text, position) + ")");
    }

    bool key(string_t& name)
    {
        if (depth == 1) {
            const auto limit = std::find_if(limits.arrays.begin(), limits.arrays.end(),
                                            [&](const JsonArrayLimit& l) { return l.member == name; });
            member = limit == limits.arrays.end() ? nullptr : &*limit;
        }
        return Builder::key(name);
    }

private:
    // A value arrives, in the array or object open now if any.
    void arrives()
    {
        if (++values > limits.mostValues)
            throw InputFileError(limits.tooManyValues);
        if (bounded != nullptr && depth == 2 && ++count > bounded->most)
            throw InputFileError(bounded->refusal);
    }

    // An array or object opens as a value; limit is the bound of an array that is the root's member.
    void opens(const JsonArrayLimit* limit)
    {
        arrives();
        if (depth >= kMaxJsonDepth)
            throw InputFileError("nests arrays and objects deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        if (++depth == 2) {
            bounded = limit;
            count = 0;
        }
    }

    void closes()
    {
        if (depth-- == 2)
            bounded = nullptr;
    }

    const std::string& text;
    const JsonLimits& limits;
    std::size_t values = 0;                  // read so far
    int depth = 0;                           // the arrays and objects open, the root's 1
    const JsonArrayLimit* member = nullptr;  // the bound of the root's member whose value comes next
    const JsonArrayLimit* bounded = nullptr; // the bound of the root's member open now
    std::size_t count = 0;                   // its elements so far
};

} // namespace

std::string readInputFile(const std::string& path)
{
    FileDescriptor file;
    try {
        file = openRegularFile(path);
    } catch (const UnreadableFileError& error) {
        throw InputFileError(error.what());
    }
    return readInputFrom(file.get());
}

std::string readInputFrom(int fd)
{
    // Read in chunks and stop one byte past the limit: the file's claimed size is not trusted.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= kMaxInputFileBytes) {
        const size_t wanted = std::min(sizeof chunk, kMaxInputFileBytes + 1 - text.size());
        const ssize_t got = read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw InputFileError(std::string("cannot be read (") + std::strerror(errno) + ")");
        if (got == 0)
            return text;
        text.append(chunk, static_cast<size_t>(got));
    }
    throw InputFileError(kTooLarge);
}

nlohmann::json parseInputJson(const std::string& text, const JsonLimits& limits)
{
    if (text.size() > kMaxInputFileBytes)
        throw InputFileError(kTooLarge);
    nlohmann::json root;
    BoundedBuilder builder(root, text, limits);
    try {
        nlohmann::json::sax_parse(text, &builder);
        return root;
    } catch (const nlohmann::json::parse_error& error) {
        const std::string where = placeIn(text, error.byte);
        throw JsonSyntaxError("is not valid JSON (an error at " + where + ")", where);
    }
}

} // namespace vorlane::sim
