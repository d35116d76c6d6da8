/*
 * Writes a whole buffer into a temporary file in the target's folder, then moves it over the
 * target. replaceFile opens the folder named by a path and hands off to replaceFileAt, which
 * checks the folder and the target before anything is created.
 */
#include "files/safe_file_write.h"

#include "files/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorlane::sim {

namespace {

void writeAll(int fd, const std::vector<uint8_t>& bytes, const std::string& shownPath)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the rest goes from done onward. EINTR is
        // retried, and a return of 0 is reported as EIO so the loop cannot spin.
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failToWrite(shownPath, "writing failed", written < 0 ? errno : EIO);
        done += static_cast<size_t>(written);
    }
}

} // namespace

void replaceFileAt(int folder, const std::string& name, const std::vector<uint8_t>& bytes, const std::string& shownPath)
{
    requireWritableFolder(folder, splitPath(shownPath).folder);
    struct stat existing {};
    // Looked at here to pick the temporary file's mode; moveOver looks at the target again before
    // replacing it.
    const bool exists = replaceableTargetAt(folder, name, shownPath, existing);
    // A new file is created as any other (0666 less the umask); one that replaces a file stays
    // private until it takes that file's permissions on its way into place.
    TemporaryFile file = TemporaryFile::unnamed(folder, exists ? 0600 : 0666, shownPath);
    writeAll(file.fd(), bytes, shownPath);
    file.moveOver(name);
}

void replaceFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (path.empty())
        throw FileTargetError("no file name was given");
    const PathInFolder parts = splitPath(path);
    const FileDescriptor folder(open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        if (errno == ENOENT)
            refuseFileTarget(path, "the folder " + parts.folder + " does not exist");
        failToWrite(path, "cannot open its folder " + parts.folder, errno);
    }
    replaceFileAt(folder.get(), parts.name, bytes, path);
}

} // namespace vorlane::sim
