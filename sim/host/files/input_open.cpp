#include "files/input_open.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace vorlane::sim {

FileDescriptor openRegularFile(const std::string& path)
{
    // Without O_NONBLOCK, opening a pipe waits for a writer; O_NOCTTY keeps a terminal from
    // becoming ours. What the descriptor is, is then asked of it, not of the name, so that nothing
    // can be put at the name in between.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid())
        throw UnreadableFileError(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat status {};
    if (fstat(file.get(), &status) != 0)
        throw UnreadableFileError(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(status.st_mode))
        throw UnreadableFileError("is " + fileKind(status.st_mode) + ", not a file");
    // Reads of a regular file never wait on a writer; the flag goes so that the reader sees the file
    // as any other, whatever the file system makes of it.
    const int flags = fcntl(file.get(), F_GETFL);
    if (flags < 0 || fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw UnreadableFileError(std::string("cannot be read (") + std::strerror(errno) + ")");
    return file;
}

} // namespace vorlane::sim
