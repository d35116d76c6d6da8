#include "files/safe_file_write.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorlane::sim {

namespace {

constexpr int kNameAttempts = 100;

// Errors that say the path cannot take a file, as opposed to a failure while writing it.
bool isTargetProblem(int error)
{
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

[[noreturn]] void fail(const std::string& shownPath, const std::string& step, int error)
{
    const std::string why = step + " (" + std::strerror(error) + ")";
    if (isTargetProblem(error))
        refuseFileTarget(shownPath, why);
    throw std::runtime_error("cannot write " + shownPath + ": " + why);
}

std::string whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device";
    if (S_ISFIFO(mode))
        return "it is a pipe";
    if (S_ISSOCK(mode))
        return "it is a socket";
    return "it is not a regular file";
}

// A short hidden name, so that it fits wherever the target's name fits and is never a user's file.
std::string temporaryName()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[10];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        throw std::runtime_error(std::string("cannot make a temporary name (") + std::strerror(errno) + ")");
    std::string name = ".vl-";
    for (unsigned char byte : random)
        name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

void writeAll(int fd, const std::vector<uint8_t>& bytes, const std::string& shownPath)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(shownPath, "writing failed", written < 0 ? errno : EIO);
        done += static_cast<size_t>(written);
    }
}

// Removes the temporary file we created unless it was renamed into place.
struct TemporaryEntry {
    int folder;
    std::string name;
    bool ours = false;
    ~TemporaryEntry()
    {
        if (ours)
            unlinkat(folder, name.c_str(), 0);
    }
};

} // namespace

void refuseFileTarget(const std::string& shownPath, const std::string& why)
{
    throw FileTargetError("cannot write " + shownPath + ": " + why);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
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

void replaceFileAt(int folder, const std::string& name, const std::vector<uint8_t>& bytes, const std::string& shownPath)
{
    if (name.empty() || name == "." || name == "..")
        refuseFileTarget(shownPath, "it names a folder, not a file");
    if (name.find('/') != std::string::npos)
        refuseFileTarget(shownPath, "it is a path, not a name in the folder");

    // The file a link points to decides whether the target may be replaced and with what mode.
    struct stat target {};
    const bool exists = fstatat(folder, name.c_str(), &target, 0) == 0;
    if (!exists && errno != ENOENT)
        fail(shownPath, "cannot look at it", errno);
    if (exists && !S_ISREG(target.st_mode))
        refuseFileTarget(shownPath, whatItIs(target.st_mode));
    if (exists && (target.st_mode & 0222) == 0)
        refuseFileTarget(shownPath, "it is read-only");

    // A new file is created as any other (0666 less the umask); an existing one's permissions are
    // put on the temporary file only after it was made private, so nobody can open it in between.
    FileDescriptor file;
    TemporaryEntry temporary{folder, {}};
    for (int attempt = 0; attempt < kNameAttempts && !file.valid(); ++attempt) {
        temporary.name = temporaryName();
        const int fd = openat(folder, temporary.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              exists ? 0600 : 0666);
        const int error = errno;
        file = FileDescriptor(fd);
        if (!file.valid() && error != EEXIST)
            fail(shownPath, "cannot create a file in its folder", error);
    }
    if (!file.valid())
        fail(shownPath, "no free temporary name in its folder", EEXIST);
    temporary.ours = true;

    writeAll(file.get(), bytes, shownPath);
    if (exists && fchmod(file.get(), target.st_mode & 07777) != 0)
        fail(shownPath, "cannot keep its permissions", errno);
    if (fsync(file.get()) != 0)
        fail(shownPath, "syncing failed", errno);
    if (close(file.release()) != 0)
        fail(shownPath, "closing failed", errno);
    if (renameat(folder, temporary.name.c_str(), folder, name.c_str()) != 0)
        fail(shownPath, "cannot move it into place", errno);
    temporary.ours = false;
    // The rename itself lasts only once the folder is synced.
    if (fsync(folder) != 0)
        fail(shownPath, "syncing its folder failed", errno);
}

void replaceFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (path.empty())
        throw FileTargetError("no file name was given");
    const auto slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);

    const FileDescriptor folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        if (errno == ENOENT)
            refuseFileTarget(path, "the folder " + folderPath + " does not exist");
        fail(path, "cannot open its folder " + folderPath, errno);
    }
    replaceFileAt(folder.get(), name, bytes, path);
}

} // namespace vorlane::sim
