/*
 * Keeps one descriptor owned at a time: the destructor and move assignment close it, and release
 * hands the number out while leaving -1, so nothing closes it twice. fileKind names a mode for
 * messages.
 */
#include "files/file_descriptor.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vorlane::sim {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Skipped on self-move, which would otherwise close the very descriptor it keeps.
    if (this != &other) {
        if (fd >= 0)
            close(fd);
        fd = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (fd >= 0)
        close(fd);
}

int FileDescriptor::release()
{
    const int kept = fd;
    fd = -1;
    return kept;
}

std::string fileKind(mode_t mode)
{
    if (S_ISREG(mode))
        return "a file";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

} // namespace vorlane::sim
