// Turns the effect description table (Vorlane.pipl) into the resource bytes the host reads, and
// writes them as a C source that places them in the module's ".pipl" section.
//
// Layout, little-endian: 16-bit 1, 32-bit 0, 32-bit property count, then per property the vendor
// code, key code, 32-bit 0, 32-bit length and the data padded with zero bytes to a multiple of 4.
// Four-character codes are stored as 32-bit integers (so "8BIM" appears as the bytes M I B 8).
// Strings give the padded length, numbers their own size.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first (little-endian); bits above 16 are dropped.
void put16(Bytes& out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void put32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((v >> (8 * i)) & 0xFF);
}

uint32_t fourCC(const std::string& code)
{
    if (code.size() != 4)
        throw std::runtime_error("not a four-character code: " + code);
    // The first character becomes the most significant byte, so put32's low-byte-first output
    // stores the code reversed.
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8) |
           uint32_t(uint8_t(code[3]));
}

// Base 0 lets stoul read "0x10" as hex and "010" as octal. stoul throws on text with no digits,
// and main catches that with the other std::exception errors.
uint32_t number(const std::string& text)
{
    size_t used = 0;
    const unsigned long value = std::stoul(text, &used, 0);
    if (used != text.size() || value > 0xFFFFFFFFul)
        throw std::runtime_error("not a 32-bit number: " + text);
    return static_cast<uint32_t>(value);
}

// isString chooses which length is written: the padded size for strings, the unpadded size for
// numbers and codes.
struct Property {
    uint32_t vendor;
    uint32_t key;
    Bytes data;
    bool isString;
};

// A line is vendor, key and kind as three words, then the value, which is the rest of the line
// with leading blanks removed. A missing vendor or key makes fourCC throw.
Property parseLine(const std::string& line)
{
    std::istringstream in(line);
    std::string vendor, key, kind;
    in >> vendor >> key >> kind;
    std::string rest;
    std::getline(in, rest);
    rest.erase(0, rest.find_first_not_of(" \t"));

    Property p{fourCC(vendor), fourCC(key), {}, false};
    if (kind == "code") {
        put32(p.data, fourCC(rest));
    } else if (kind == "pstring") {
        // The count must fit the single leading length byte.
        if (rest.size() > 255)
            throw std::runtime_error("counted string too long: " + rest);
        p.data.push_back(static_cast<uint8_t>(rest.size()));
        p.data.insert(p.data.end(), rest.begin(), rest.end());
        p.isString = true;
    } else if (kind == "cstring") {
        p.data.insert(p.data.end(), rest.begin(), rest.end());
        p.data.push_back(0);
        p.isString = true;
    } else if (kind == "u16") {
        std::istringstream values(rest);
        // Takes any number of blank-separated values, each written as two bytes.
        for (std::string v; values >> v;)
            put16(p.data, number(v));
    } else if (kind == "u32") {
        put32(p.data, number(rest));
    } else {
        throw std::runtime_error("unknown kind: " + kind);
    }
    return p;
}

Bytes compile(std::istream& table)
{
    std::vector<Property> properties;
    for (std::string line; std::getline(table, line);) {
        // Skips lines that are blank or whose first non-blank character is '#'.
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        properties.push_back(parseLine(line));
    }

    Bytes out;
    put16(out, 1);
    put32(out, 0);
    put32(out, static_cast<uint32_t>(properties.size()));
    for (const Property& p : properties) {
        Bytes data = p.data;
        const size_t rawSize = data.size();
        while (data.size() % 4 != 0)
            data.push_back(0);
        put32(out, p.vendor);
        put32(out, p.key);
        put32(out, 0);
        // A pstring "Fill" is 5 bytes, padded to 8, with length 8. A u16 list "1 2 3" is 6 bytes,
        // padded to 8, with length 6.
        put32(out, static_cast<uint32_t>(p.isString ? data.size() : rawSize));
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: pipl_compiler TABLE OUTPUT.c\n";
        // Exit code 2 marks wrong usage; 1 marks a failed read, parse or write.
        return 2;
    }
    try {
        std::ifstream table(argv[1]);
        if (!table)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const Bytes bytes = compile(table);

        std::ofstream out(argv[2]);
        out << "/* Generated from Vorlane.pipl by pipl_compiler: the effect description resource. */\n"
            << "__attribute__((section(\".pipl\"), used, aligned(4)))\n"
            << "const unsigned char vorlane_pipl_resource[" << bytes.size() << "] = {";
        for (size_t i = 0; i < bytes.size(); ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x", bytes[i]);
            // Writes twelve bytes per row, with a comma after every byte but the last.
            out << (i % 12 == 0 ? "\n    " : " ") << hex << (i + 1 < bytes.size() ? "," : "");
        }
        out << "\n};\n";
        // Checks the stream only after everything is written, so any earlier write failure is
        // caught here.
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "pipl_compiler: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
