#include "files/temporary_file.h"

#include "files/output_target.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace vorlane::sim {

namespace {

constexpr char kTemporaryPrefix[] = ".vl-";
constexpr size_t kTemporaryPrefixLength = sizeof kTemporaryPrefix - 1;
constexpr size_t kRandomCharacters = 10;
constexpr size_t kLongestSuffix = 8; // ".mp4", ".png": a dot and a few letters
constexpr int kTemporaryNameAttempts = 100;
constexpr char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A short hidden name, so that it fits wherever the target's name fits and is never a user's file.
std::string temporaryName(const std::string& suffix)
{
    unsigned char random[kRandomCharacters];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        throw std::runtime_error(std::string("cannot make a temporary name (") + std::strerror(errno) + ")");
    std::string name = kTemporaryPrefix;
    for (unsigned char byte : random)
        name += kNameCharacters[byte % (sizeof kNameCharacters - 1)];
    return name + suffix;
}

// The name through which the file of an open descriptor can be linked into a folder.
std::string procPathOf(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the entry name of the folder is the file open as fd.
bool nameLeadsTo(int folder, const std::string& name, int fd)
{
    struct stat named {
    }, open{};
    return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &open) == 0 &&
           sameFile(named, open);
}

// Removes the temporary file of this name unless a live process holds it locked. Locked while it is
// removed, so that its maker, should it be making it at this instant, finds it gone and takes
// another name.
void removeIfAbandoned(int folder, const std::string& name)
{
    const FileDescriptor held(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!held.valid() || fstat(held.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    if (flock(held.get(), LOCK_EX | LOCK_NB) != 0)
        return; // its maker is alive, or the file system cannot tell: it stays
    if (nameLeadsTo(folder, name, held.get()))
        unlinkat(folder, name.c_str(), 0);
}

// The folders this process has removed what was left in, each as it was then, or as this process's
// own last file left it (its time of last change): a folder changed since by anyone else, or a new
// folder that was given a removed one's inode number, is looked through again.
class SweptFolders {
public:
    // Whether the folder is as it was when last noted; when not, it is noted as it is now.
    bool unchanged(int folder)
    {
        struct stat status {};
        if (fstat(folder, &status) != 0)
            return true; // nothing to sweep in a folder that cannot be looked at
        const std::lock_guard<std::mutex> lock(guard);
        const auto known = changed.find({status.st_dev, status.st_ino});
        if (known != changed.end() && sameTime(known->second, status.st_mtim))
            return true;
        note(status);
        return false;
    }

    // This process changed the folder: still nothing left in it.
    void noteOwnChange(int folder)
    {
        struct stat status {};
        if (fstat(folder, &status) != 0)
            return;
        const std::lock_guard<std::mutex> lock(guard);
        if (changed.count({status.st_dev, status.st_ino}) != 0)
            note(status);
    }

private:
    static constexpr size_t kMostFolders = 64;

    static bool sameTime(const timespec& a, const timespec& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }

    void note(const struct stat& status)
    {
        if (changed.size() >= kMostFolders)
            changed.clear(); // those forgotten are only looked through once more
        changed[{status.st_dev, status.st_ino}] = status.st_mtim;
    }

    std::mutex guard;
    std::map<std::pair<dev_t, ino_t>, timespec> changed;
};

SweptFolders& sweptFolders()
{
    static SweptFolders swept;
    return swept;
}

// Removes what killed processes left in the folder, unless this process did so before and nobody
// changed the folder since: a render's folder is read once, however many frames go into it.
void removeAbandoned(int folder)
{
    if (sweptFolders().unchanged(folder))
        return;
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        close(listing);
        return;
    }
    // Collected first: removing while the folder is read may skip or repeat entries.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(entries))
        if (isTemporaryName(entry->d_name))
            names.emplace_back(entry->d_name);
    closedir(entries);
    for (const std::string& name : names)
        removeIfAbandoned(folder, name);
    sweptFolders().noteOwnChange(folder);
}

FileDescriptor duplicate(int fd, const std::string& shownPath)
{
    FileDescriptor copy(fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!copy.valid())
        failToWrite(shownPath, "cannot hold its folder open", errno);
    return copy;
}

// Holds the file locked for as long as this process holds it open. Where the file system cannot
// lock, no sweep can lock it either, so it is never taken for abandoned.
void lockForLife(int fd)
{
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
}

} // namespace

bool isTemporaryName(const std::string& name)
{
    const size_t end = kTemporaryPrefixLength + kRandomCharacters;
    if (name.size() < end || name.compare(0, kTemporaryPrefixLength, kTemporaryPrefix) != 0)
        return false;
    for (size_t i = kTemporaryPrefixLength; i < end; ++i)
        if (!isNameCharacter(name[i]))
            return false;
    if (name.size() == end)
        return true;
    if (name[end] != '.' || name.size() == end + 1 || name.size() > end + kLongestSuffix)
        return false;
    for (size_t i = end + 1; i < name.size(); ++i)
        if (!isNameCharacter(name[i]))
            return false;
    return true;
}

TemporaryFile::TemporaryFile(FileDescriptor folder, FileDescriptor file, std::string name, std::string shownPath)
    : folder(std::move(folder)), file(std::move(file)), name_(std::move(name)), shownPath(std::move(shownPath))
{
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folder(std::move(other.folder)),
      file(std::move(other.file)),
      name_(std::move(other.name_)),
      shownPath(std::move(other.shownPath)),
      placed(other.placed)
{
    other.placed = true; // the file is this one's now
}

TemporaryFile::~TemporaryFile()
{
    if (!placed && !name_.empty())
        unlinkat(folder.get(), name_.c_str(), 0);
}

TemporaryFile TemporaryFile::named(int folder, mode_t mode, const std::string& suffix, const std::string& shownPath)
{
    FileDescriptor own = duplicate(folder, shownPath);
    removeAbandoned(folder);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::string name = temporaryName(suffix);
        FileDescriptor file(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.valid()) {
            if (errno == EEXIST)
                continue;
            failToWrite(shownPath, "cannot create a file in its folder", errno);
        }
        // Between its making and its locking, another process's sweep may take it for abandoned and
        // remove it: then its name leads elsewhere, and another is taken.
        lockForLife(file.get());
        if (nameLeadsTo(folder, name, file.get()))
            return TemporaryFile(std::move(own), std::move(file), name, shownPath);
    }
    failToWrite(shownPath, "no free temporary name in its folder", EEXIST);
}

TemporaryFile TemporaryFile::unnamed(int folder, mode_t mode, const std::string& shownPath)
{
    FileDescriptor file(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!file.valid()) {
        // A file system, or a kernel, that cannot make a file without a name.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return named(folder, mode, "", shownPath);
        failToWrite(shownPath, "cannot create a file in its folder", errno);
    }
    if (access(procPathOf(file.get()).c_str(), F_OK) != 0)
        return named(folder, mode, "", shownPath); // without /proc it could never be linked in
    lockForLife(file.get());                       // for the instant it has a hidden name, on its way over the target
    FileDescriptor own = duplicate(folder, shownPath);
    removeAbandoned(folder);
    return TemporaryFile(std::move(own), std::move(file), "", shownPath);
}

void TemporaryFile::moveOver(const std::string& target)
{
    struct stat existing {};
    const bool exists = replaceableTargetAt(folder.get(), target, shownPath, existing);
    if (exists && fchmod(file.get(), existing.st_mode & 07777) != 0)
        failToWrite(shownPath, "cannot keep its permissions", errno);
    if (fsync(file.get()) != 0)
        failToWrite(shownPath, "syncing failed", errno);

    if (name_.empty()) {
        const std::string source = procPathOf(file.get());
        // With no target, the file takes its name at once; one that appeared meanwhile is replaced
        // as any other.
        if (!exists && linkat(AT_FDCWD, source.c_str(), folder.get(), target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            placed = true;
        } else {
            if (!exists && errno != EEXIST)
                failToWrite(shownPath, "cannot put it in place", errno);
            for (int attempt = 0; attempt < kTemporaryNameAttempts && name_.empty(); ++attempt) {
                const std::string name = temporaryName("");
                if (linkat(AT_FDCWD, source.c_str(), folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                    name_ = name;
                else if (errno != EEXIST)
                    failToWrite(shownPath, "cannot put it in place", errno);
            }
            if (name_.empty())
                failToWrite(shownPath, "no free temporary name in its folder", EEXIST);
        }
    }
    if (!placed) {
        if (renameat(folder.get(), name_.c_str(), folder.get(), target.c_str()) != 0)
            failToWrite(shownPath, "cannot move it into place", errno);
        placed = true;
    }
    sweptFolders().noteOwnChange(folder.get());
    // The new name lasts only once the folder is synced.
    if (fsync(folder.get()) != 0)
        failToWrite(shownPath, "syncing its folder failed", errno);
}

} // namespace vorlane::sim
