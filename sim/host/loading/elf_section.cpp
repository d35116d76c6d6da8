#include "loading/elf_section.h"

#include "files/input_open.h"

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vorlane::sim {

namespace {

// Reads pieces of the file by offset, refusing to read past its end. Only the headers and the one
// section are read, not the whole module.
class ElfFile {
public:
    explicit ElfFile(const std::string& path) : path(path), file(openModule(path))
    {
        struct stat status {};
        if (fstat(file.get(), &status) != 0)
            throw std::runtime_error(path + " cannot be read (" + std::strerror(errno) + ")");
        size = static_cast<uint64_t>(status.st_size);
    }

    std::vector<uint8_t> bytes(uint64_t offset, uint64_t length)
    {
        if (offset > size || size - offset < length)
            throw std::runtime_error(path + " is cut short or damaged");
        std::vector<uint8_t> data(static_cast<size_t>(length));
        size_t done = 0;
        while (done < data.size()) {
            const ssize_t got =
                pread(file.get(), data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                throw std::runtime_error("cannot read " + path);
            done += static_cast<size_t>(got);
        }
        return data;
    }

    // Whether the file begins with the ELF magic number; a short file does not.
    bool hasElfMagic() { return size >= SELFMAG && std::memcmp(bytes(0, SELFMAG).data(), ELFMAG, SELFMAG) == 0; }

    template <typename T>
    T read(uint64_t offset)
    {
        const std::vector<uint8_t> data = bytes(offset, sizeof(T));
        T value;
        std::memcpy(&value, data.data(), sizeof(T));
        return value;
    }

    const std::string path;

private:
    // Only a regular file is opened, and without waiting: a pipe would make the host wait for ever.
    static FileDescriptor openModule(const std::string& path)
    {
        try {
            return openRegularFile(path);
        } catch (const UnreadableFileError& error) {
            throw std::runtime_error(path + " " + error.what());
        }
    }

    FileDescriptor file;
    uint64_t size = 0;
};

} // namespace

std::optional<std::vector<uint8_t>> readElfSection(const std::string& path, const std::string& sectionName)
{
    ElfFile file(path);
    if (!file.hasElfMagic())
        throw std::runtime_error(path + " is not an ELF module");
    const auto header = file.read<Elf64_Ehdr>(0);
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
        throw std::runtime_error(path + " is not a 64-bit little-endian ELF module");
    if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
        throw std::runtime_error(path + " has a damaged section table");

    const auto sectionHeader = [&](unsigned index) {
        return file.read<Elf64_Shdr>(header.e_shoff + uint64_t(index) * sizeof(Elf64_Shdr));
    };
    const Elf64_Shdr namesHeader = sectionHeader(header.e_shstrndx);
    const std::vector<uint8_t> names = file.bytes(namesHeader.sh_offset, namesHeader.sh_size);

    for (unsigned i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr section = sectionHeader(i);
        if (section.sh_name >= names.size())
            continue;
        // The name and its terminator compared, no further: a name without its end would otherwise
        // be looked through to the end of the names at every section.
        const size_t room = names.size() - section.sh_name;
        if (room <= sectionName.size() ||
            std::memcmp(names.data() + section.sh_name, sectionName.c_str(), sectionName.size() + 1) != 0)
            continue;
        if (section.sh_type == SHT_NOBITS)
            throw std::runtime_error(path + ": section " + sectionName + " holds no bytes");
        return file.bytes(section.sh_offset, section.sh_size);
    }
    return std::nullopt;
}

} // namespace vorlane::sim
