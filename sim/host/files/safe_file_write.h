// Writing a file so that readers only ever see the old file or the whole new one: a temporary file
// of a unique name is created exclusively beside the target, written, synced and renamed over it.
// Shared by everything that saves a user's file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlane::sim {

// A path that cannot take the file as asked: no name, a missing folder, a target that is not a
// regular file or is read-only, a folder we may not write in. Nothing was changed.
struct FileTargetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws FileTargetError: shownPath cannot take the file, for the reason why.
[[noreturn]] void refuseFileTarget(const std::string& shownPath, const std::string& why);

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

// Replaces the file at path with bytes (or creates it). An existing target keeps its permission
// bits; a new one gets 0666 less the umask. A symbolic link named as the target is replaced by the
// file, never written through. Throws FileTargetError for a path that cannot take the file, and
// std::runtime_error when writing fails (a full disk); either way the old file is untouched and no
// temporary file is left.
void replaceFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The same for the entry name inside an open folder; shownPath names it in messages.
void replaceFileAt(int folder, const std::string& name, const std::vector<uint8_t>& bytes,
                   const std::string& shownPath);

} // namespace vorlane::sim
