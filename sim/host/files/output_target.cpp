/*
 * Decides whether a path can take a written file, throwing FileTargetError with a message that
 * names the path when it cannot. Folder checks climb to the nearest existing parent, open it and
 * test write permission on the descriptor. File checks split the path, check its folder and look
 * at the entry without following links. Only prepareOutputFolder creates anything, and it runs the
 * folder check first.
 */
#include "files/output_target.h"

#include "files/file_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vorlane::sim {

namespace {

// Errors that say the path cannot take a file, as opposed to a failure while writing it.
bool isTargetProblem(int error)
{
    // Each of these means the name, its folder or their permissions are at fault. Any other errno,
    // such as a full disk, is a failure of the write itself.
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void refuseFolder(const std::string& shownFolder, const std::string& why)
{
    throw FileTargetError("cannot write into the folder " + shownFolder + ": " + why);
}

// The folder a path names as the user wrote it, or "." for the current one.
std::string shownFolderOf(const std::filesystem::path& folder)
{
    return folder.empty() ? "." : folder.string();
}

// The nearest of the folder and its parents that exists (links followed, as the user's own folders
// may be reached through them); a file found there instead of a folder is refused.
std::filesystem::path nearestExisting(const std::filesystem::path& folder)
{
    // Example: for "out/a/b" where only "out" exists, stat fails with ENOENT on "out/a/b" and on
    // "out/a", then succeeds on "out", which is returned.
    std::filesystem::path at = folder;
    for (;;) {
        struct stat status {};
        const std::string shown = shownFolderOf(at);
        if (stat(shown.c_str(), &status) == 0) {
            // Named as the folder that cannot be written into, as a read-only parent is.
            if (!S_ISDIR(status.st_mode))
                refuseFolder(shown, "it is " + fileKind(status.st_mode) + ", not a folder");
            return at;
        }
        // A name missing, or a file on the way (ENOTDIR): the parent tells which.
        if ((errno != ENOENT && errno != ENOTDIR) || !at.has_relative_path())
            refuseFolder(shownFolderOf(folder), "cannot look at " + shown + " (" + std::strerror(errno) + ")");
        at = at.parent_path();
    }
}

FileDescriptor openFolder(const std::string& shownFolder)
{
    FileDescriptor folder(open(shownFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        refuseFolder(shownFolder, std::string("cannot open it (") + std::strerror(errno) + ")");
    return folder;
}

} // namespace

void refuseFileTarget(const std::string& shownPath, const std::string& why)
{
    throw FileTargetError("cannot write " + shownPath + ": " + why);
}

void failToWrite(const std::string& shownPath, const std::string& step, int error)
{
    const std::string why = step + " (" + std::strerror(error) + ")";
    if (isTargetProblem(error))
        refuseFileTarget(shownPath, why);
    throw std::runtime_error("cannot write " + shownPath + ": " + why);
}

PathInFolder splitPath(const std::string& path)
{
    // Example: "a/b.png" splits into "a" and "b.png", "/x" into "/" and "x", and "x" into "." and
    // "x". A trailing slash leaves an empty name, which replaceableTargetAt refuses.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool replaceableTargetAt(int folder, const std::string& name, const std::string& shownPath, struct stat& existing)
{
    if (name.empty() || name == "." || name == "..")
        refuseFileTarget(shownPath, "it names a folder, not a file");
    if (name.find('/') != std::string::npos)
        refuseFileTarget(shownPath, "it is a path, not a name in the folder");
    // AT_SYMLINK_NOFOLLOW makes a link be seen as itself, so it is refused below rather than
    // followed.
    if (fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return false;
        refuseFileTarget(shownPath, std::string("cannot look at it (") + std::strerror(errno) + ")");
    }
    if (S_ISLNK(existing.st_mode))
        refuseFileTarget(shownPath, "it is a symbolic link, which is neither written through nor replaced");
    if (!S_ISREG(existing.st_mode))
        refuseFileTarget(shownPath, "it is " + fileKind(existing.st_mode));
    // This checks for no write bit for owner, group or others, and looks at the bits only.
    if ((existing.st_mode & 0222) == 0)
        refuseFileTarget(shownPath, "it is read-only");
    return true;
}

void requireWritableFolder(int folder, const std::string& shownFolder)
{
    struct stat status {};
    if (fstat(folder, &status) != 0)
        refuseFolder(shownFolder, std::string("cannot look at it (") + std::strerror(errno) + ")");
    // The bits come first so that a folder no one may write is refused alike for every user.
    // faccessat then asks about the open folder with the effective ids.
    if ((status.st_mode & 0222) == 0)
        refuseFolder(shownFolder, "it is read-only");
    if (faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        if (errno == EROFS)
            refuseFolder(shownFolder, "it is on a read-only disk");
        if (errno == EACCES || errno == EPERM)
            refuseFolder(shownFolder, "you may not write in it");
        refuseFolder(shownFolder, std::string("cannot look at it (") + std::strerror(errno) + ")");
    }
}

void checkFolderTarget(const std::string& folder)
{
    // Only the nearest existing folder is opened and checked, since the missing ones would be made
    // inside it.
    const std::filesystem::path existing = nearestExisting(folder.empty() ? "." : folder);
    requireWritableFolder(openFolder(shownFolderOf(existing)).get(), shownFolderOf(existing));
}

void prepareOutputFolder(const std::string& folder)
{
    checkFolderTarget(folder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        refuseFolder(folder, "cannot make it (" + error.message() + ")");
}

void checkFileTarget(const std::string& path, bool folderMayBeMade)
{
    if (path.empty())
        throw FileTargetError("no file name was given");
    const PathInFolder parts = splitPath(path);
    checkFolderTarget(parts.folder);
    // The folder exists only when the climb stopped at it. Otherwise it is refused, or, when it
    // may be made, no target can be there yet.
    if (nearestExisting(parts.folder) != std::filesystem::path(parts.folder)) {
        if (!folderMayBeMade)
            refuseFileTarget(path, "it is in a folder that does not exist");
        return; // nothing is there yet to replace
    }
    const FileDescriptor folder = openFolder(parts.folder);
    struct stat existing {};
    replaceableTargetAt(folder.get(), parts.name, path, existing);
}

} // namespace vorlane::sim
