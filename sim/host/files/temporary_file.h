// A new file made in the folder of the file it is to replace, so that the target is only ever the
// old file or the whole new one, and so that nothing of it is left when the program fails or is
// killed before it is in place.
//
// Where the folder's file system allows, the file is made without a name (O_TMPFILE): a process
// killed while writing it leaves nothing behind. Once written and synced it is linked in through
// /proc/self/fd as the target when there is none; over an existing target it is linked under a
// hidden name and renamed over the target at once. Where the file system cannot make a file without
// a name, or /proc is missing, and where another program is to write the file by its name (ffmpeg),
// the file has a hidden name from the start.
//
// Hidden names are ".vl-", ten random letters and digits, and a suffix that keeps the target's
// extension (".mp4") where a program tells the format by it. Each named file is locked (flock) by
// the process that made it for as long as that process holds it; the lock goes with the process
// however it ends. Before the first file a process makes in a folder, it removes the files of that
// pattern there that nobody holds locked: those a killed process left. A file a live process is
// writing is never removed.
#pragma once

#include "files/file_descriptor.h"

#include <sys/types.h>

#include <string>

namespace vorlane::sim {

// Whether the name is one a temporary file of ours is given.
bool isTemporaryName(const std::string& name);

class TemporaryFile {
public:
    // A file to write here, unnamed where the file system allows. mode is that of a new file (less
    // the umask). Throws FileTargetError when the folder cannot take a file, std::runtime_error on
    // other failures; shownPath names the target in messages.
    static TemporaryFile unnamed(int folder, mode_t mode, const std::string& shownPath);

    // A file with a hidden name ending in suffix from the start, for another program to write.
    static TemporaryFile named(int folder, mode_t mode, const std::string& suffix, const std::string& shownPath);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the file unless it was moved into place.
    ~TemporaryFile();

    int fd() const { return file.get(); }
    // Its hidden name; empty while it has none.
    const std::string& name() const { return name_; }

    // Puts the file in place of the entry target of the folder, checked again as replaceableTargetAt
    // checks it: an existing target's permission bits are kept, the file and the folder synced.
    // Throws as the factories do; the target is then as it was.
    void moveOver(const std::string& target);

private:
    TemporaryFile(FileDescriptor folder, FileDescriptor file, std::string name, std::string shownPath);

    FileDescriptor folder; // a descriptor of its own, so that the file can be removed whatever the caller closed
    FileDescriptor file;
    std::string name_;
    std::string shownPath;
    bool placed = false;
};

} // namespace vorlane::sim
