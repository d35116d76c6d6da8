// Reads one named section of an ELF64 file without loading it, as a host reads an effect's
// description before it runs any of the module's code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorlane::sim {

// The section's bytes; nothing when the file has no such section. Throws std::runtime_error for a
// file that is not a well-formed little-endian ELF64 file.
std::optional<std::vector<uint8_t>> readElfSection(const std::string& path, const std::string& sectionName);

} // namespace vorlane::sim
