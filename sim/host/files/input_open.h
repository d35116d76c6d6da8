// Opening the files the programs read (projects, scripts, layer images, effect modules) so that no
// file can make them wait: opening a pipe that nobody writes, or reading a device, can block for
// ever. The file is opened without waiting and refused unless it is a regular file.
#pragma once

#include "files/file_descriptor.h"

#include <stdexcept>
#include <string>

namespace vorlane::sim {

// A file that cannot be read as asked. The message is said of the file, to follow its name:
// "is a pipe, not a file", "cannot be read (No such file or directory)".
struct UnreadableFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Opens the regular file at path for reading (a link to one is followed). A folder, pipe, device or
// socket is refused with UnreadableFileError without waiting on it, as is a file that cannot be
// opened.
FileDescriptor openRegularFile(const std::string& path);

} // namespace vorlane::sim
