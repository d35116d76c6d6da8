// An open file descriptor that closes itself, and the words for what kind of file a mode says it is.
#pragma once

#include <sys/types.h>

#include <string>

namespace vorlane::sim {

// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    int release();

private:
    int fd;
};

// What a file of this mode is, to follow "it is" in a message: "a file" (a regular one), "a folder",
// "a link", "a pipe", "a device", "a socket".
std::string fileKind(mode_t mode);

} // namespace vorlane::sim
