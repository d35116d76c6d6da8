/*
 * Parses the description resource read from a module's ".pipl" section into an EffectDescription
 * and checks that it describes a usable effect. The resource is a 10-byte header (kind, version,
 * property count) followed by properties, each a 16-byte head and data padded to four bytes. A
 * Reader bounded to the resource walks the header and each head, and a second Reader bounded to
 * one property's data reads its value, so a value read cannot spill into the next property.
 * readEffectDescription reads the section and turns any failure into a ModuleFileError.
 */
#include "loading/effect_description.h"

#include "loading/elf_section.h"

#include <stdexcept>

namespace vorlane::sim {

namespace {

// Caps the count read from the header, so a damaged count fails at once instead of driving a long
// loop of property reads.
constexpr uint32_t kMaxProperties = 256;

// Reads little-endian integers from [begin, end) of the resource, refusing to pass its end.
class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, size_t begin, size_t end) : bytes(bytes), at(begin), end(end) {}

    uint16_t u16() { return static_cast<uint16_t>(little(2)); }
    uint32_t u32() { return little(4); }
    size_t position() const { return at; }
    size_t remaining() const { return end - at; }

private:
    // Assembles width bytes low byte first: bytes 0x34 0x12 give 0x1234 for u16. It throws before
    // moving when fewer than width bytes remain, so a failed read leaves the position unchanged.
    uint32_t little(size_t width)
    {
        if (remaining() < width)
            throw std::runtime_error("description resource ends inside a value");
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= uint32_t(bytes[at + i]) << (8 * i);
        at += width;
        return value;
    }

    const std::vector<uint8_t>& bytes;
    size_t at;
    size_t end;
};

// Spells the code high byte first; since u32 read it low byte first, the four characters appear
// reversed in the resource: stored bytes "TKFe" give "eFKT".
std::string fourCC(uint32_t code)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>((code >> (8 * (3 - i))) & 0xFF);
    return text;
}

// The first byte counts the characters after it and must fit in the property's length minus one: a
// length of 5 allows at most 4 characters, and a zero length throws before any byte is read.
std::string countedString(const std::vector<uint8_t>& bytes, size_t begin, size_t length)
{
    if (length < 1 || bytes[begin] > length - 1)
        throw std::runtime_error("counted string longer than its property");
    return std::string(bytes.begin() + begin + 1, bytes.begin() + begin + 1 + bytes[begin]);
}

std::string terminatedString(const std::vector<uint8_t>& bytes, size_t begin, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (bytes[begin + i] == 0)
            return std::string(bytes.begin() + begin, bytes.begin() + begin + i);
    throw std::runtime_error("string without its terminator");
}

} // namespace

EffectDescription parseEffectDescription(const std::vector<uint8_t>& bytes)
{
    Reader header(bytes, 0, bytes.size());
    // Ten bytes cover the u16 kind and the two u32 fields read next.
    if (header.remaining() < 10)
        throw std::runtime_error("description resource too short");
    if (header.u16() != 1)
        throw std::runtime_error("description resource of an unknown kind");
    if (header.u32() != 0)
        throw std::runtime_error("description resource of an unknown version");
    const uint32_t count = header.u32();
    if (count > kMaxProperties)
        throw std::runtime_error("description resource claims too many properties");

    EffectDescription description;
    size_t at = header.position();
    for (uint32_t p = 0; p < count; ++p) {
        Reader property(bytes, at, bytes.size());
        if (property.remaining() < 16)
            throw std::runtime_error("description property " + std::to_string(p) + " is cut short");
        const std::string vendor = fourCC(property.u32());
        const std::string key = fourCC(property.u32());
        property.u32(); // identifier
        const uint32_t length = property.u32();
        const size_t data = property.position();
        // Checked before any value is read, so the value Reader and the string readers below stay
        // inside the resource.
        if (length > property.remaining())
            throw std::runtime_error("description property " + key + " runs past the resource");
        Reader value(bytes, data, data + length);

        // Every property is listed, including those whose key none of the branches below
        // recognises.
        description.keys.push_back(vendor + "/" + key);
        if (key == "kind")
            description.kind = fourCC(value.u32());
        else if (key == "name")
            description.name = countedString(bytes, data, length);
        else if (key == "catg")
            description.category = countedString(bytes, data, length);
        else if (key == "8664")
            description.entryPoint = terminatedString(bytes, data, length);
        else if (key == "ePVR")
            description.pluginVersionMajor = value.u16(), description.pluginVersionMinor = value.u16();
        else if (key == "eSVR")
            description.apiVersionMajor = value.u16(), description.apiVersionMinor = value.u16();
        else if (key == "eVER")
            description.version = value.u32();
        else if (key == "eINF")
            description.info = value.u16();
        else if (key == "eGLO")
            description.globalFlags = value.u32();
        else if (key == "eGL2")
            description.globalFlags2 = value.u32();
        else if (key == "eMNA")
            description.matchName = countedString(bytes, data, length);
        else if (key == "aeFL")
            description.aeFlags = value.u32();

        // Data is padded with zero bytes to a multiple of four.
        const size_t padded = (size_t(length) + 3) & ~size_t(3);
        // A last property whose padding would pass the end leaves at at the end of the resource,
        // so any further claimed property fails the 16-byte check.
        at = data + std::min(padded, bytes.size() - data);
    }

    // Checked only after every property is read, so a description that lists the same key twice
    // keeps its last value.
    if (description.kind != "eFKT")
        throw std::runtime_error("the module does not describe an effect");
    if (description.entryPoint.empty())
        throw std::runtime_error("the description names no entry point");
    if (description.name.empty() || description.matchName.empty())
        throw std::runtime_error("the description has no name or match name");
    return description;
}

EffectDescription readEffectDescription(const std::string& modulePath)
{
    std::optional<std::vector<uint8_t>> section;
    try {
        section = readElfSection(modulePath, ".pipl");
    } catch (const std::runtime_error& error) {
        throw ModuleFileError(error.what());
    }
    if (!section)
        throw ModuleFileError(modulePath + " carries no effect description (.pipl section)");
    // Errors from reading the section already name the path; those from parsing do not, so only
    // these get it prefixed.
    try {
        return parseEffectDescription(*section);
    } catch (const std::runtime_error& error) {
        throw ModuleFileError(modulePath + ": " + error.what());
    }
}

} // namespace vorlane::sim
