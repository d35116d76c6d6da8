// Writing files named by a script under its output folder, so that no name and no link inside the
// folder lets a write land outside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlane::sim {

// Writes bytes to relativePath under folder (created when missing), through replaceFileAt. The
// folders on the way are created as needed and opened one at a time relative to the previous one,
// never following a link: a link on the way, an absolute path or ".." is refused with
// FileTargetError. The file itself, if it is a link, is refused as replaceFile refuses it.
void writeFileBeneath(const std::string& folder, const std::string& relativePath, const std::vector<uint8_t>& bytes);

} // namespace vorlane::sim
