/*
 * Loads a whole module file and returns a copy of the bytes of the first section with the given
 * name, or nullopt when none matches. Only 64-bit little-endian ELF files are accepted. Each
 * header offset and size is checked against the file length before use, so damaged input throws
 * runtime_error instead of reading outside the buffer.
 */
#include "elf_section.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vorlane::sim {

namespace {

// Files larger than 1 GiB are refused before anything is read.
constexpr size_t kMaxModuleSize = size_t(1) << 30;

template <typename T>
T readAt(const std::vector<uint8_t>& file, uint64_t offset)
{
    // The check is a subtraction rather than offset + sizeof(T), so a huge offset cannot wrap
    // around and pass.
    if (offset > file.size() || file.size() - offset < sizeof(T))
        throw std::runtime_error("truncated ELF file");
    // The value is copied out, so the offset does not need to be aligned for T.
    T value;
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

std::vector<uint8_t> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    in.seekg(0, std::ios::end);
    const auto length = static_cast<size_t>(in.tellg());
    if (length > kMaxModuleSize)
        throw std::runtime_error(path + " is too large for a module");
    in.seekg(0);
    std::vector<uint8_t> file(length);
    in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(length));
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return file;
}

} // namespace

std::optional<std::vector<uint8_t>> readElfSection(const std::string& path, const std::string& sectionName)
{
    const std::vector<uint8_t> file = readWholeFile(path);
    const auto header = readAt<Elf64_Ehdr>(file, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB)
        throw std::runtime_error(path + " is not a 64-bit little-endian ELF module");
    // sectionHeader steps by sizeof(Elf64_Shdr), so any other entry size would misread every
    // header after the first.
    if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
        throw std::runtime_error(path + " has a damaged section table");

    const auto sectionHeader = [&](unsigned index) {
        return readAt<Elf64_Shdr>(file, header.e_shoff + uint64_t(index) * sizeof(Elf64_Shdr));
    };
    const Elf64_Shdr names = sectionHeader(header.e_shstrndx);
    // Every name below is read from within this table's bytes, so the whole table must lie inside
    // the file.
    if (names.sh_offset > file.size() || file.size() - names.sh_offset < names.sh_size)
        throw std::runtime_error(path + " has a damaged section name table");

    for (unsigned i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr section = sectionHeader(i);
        // sh_name is an offset into the name table; offsets beyond its end are skipped.
        if (section.sh_name >= names.sh_size)
            continue;
        const char* name = reinterpret_cast<const char*>(file.data() + names.sh_offset + section.sh_name);
        const size_t room = names.sh_size - section.sh_name;
        // If strnlen reaches room, the name has no terminator inside the table, so it is skipped
        // rather than compared.
        if (strnlen(name, room) == room || sectionName != name)
            continue;
        // SHT_NOBITS sections take up no bytes in the file, so a match of that type is refused
        // like one that lies outside the file.
        if (section.sh_type == SHT_NOBITS || section.sh_offset > file.size() ||
            file.size() - section.sh_offset < section.sh_size)
            throw std::runtime_error(path + ": section " + sectionName + " lies outside the file");
        const auto begin = file.begin() + static_cast<std::ptrdiff_t>(section.sh_offset);
        return std::vector<uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(section.sh_size));
    }
    return std::nullopt;
}

} // namespace vorlane::sim
