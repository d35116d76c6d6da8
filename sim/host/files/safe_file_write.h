// Writing a file so that readers only ever see the old file or the whole new one: a new file is made
// in the target's folder (temporary_file.h), written, synced and put in place of the target. Every
// file the programs write (projects, pictures, frames, reports) goes this way.
#pragma once

#include "files/file_descriptor.h"
#include "files/output_target.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorlane::sim {

// Replaces the file at path with bytes (or creates it). An existing target keeps its permission
// bits; a new one gets 0666 less the umask. A symbolic link, a folder, pipe, device or socket, a
// read-only file or a read-only folder is refused with FileTargetError, as is a path that cannot take
// the file; a failure while writing (a full disk) throws std::runtime_error. Either way the old file
// is untouched and no temporary file is left.
void replaceFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The same for the entry name inside an open folder; shownPath names it in messages.
void replaceFileAt(int folder, const std::string& name, const std::vector<uint8_t>& bytes,
                   const std::string& shownPath);

} // namespace vorlane::sim
