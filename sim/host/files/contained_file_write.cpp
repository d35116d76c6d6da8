/*
 * Writes bytes to a file named by a relative path under an output folder. The path is split and
 * checked first: it must be relative, name a file, and contain no "..". The output folder is then
 * opened, and each folder below it is opened relative to its parent, made when missing, with links
 * refused. The last part is written through replaceFileAt in the deepest folder. Every refusal
 * goes through refuseFileTarget.
 */
#include "files/contained_file_write.h"

#include "files/safe_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace vorlane::sim {

namespace {

// Opens the folder entry name inside parent, making it first when missing; a link is not followed.
FileDescriptor openSubfolder(int parent, const std::string& name, const std::string& shownPath)
{
    // EEXIST is accepted so existing folders are reused; the open below checks that the entry
    // really is a folder.
    if (mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST)
        refuseFileTarget(shownPath, "cannot make the folder \"" + name + "\" (" + std::strerror(errno) + ")");
    // With O_NOFOLLOW and O_DIRECTORY, the open fails when the entry is a link or is not a folder.
    FileDescriptor sub(openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!sub.valid()) {
        struct stat entry {};
        // The entry is examined without following it, only to tell a link apart from some other
        // non-folder in the message.
        if (fstatat(parent, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode))
            refuseFileTarget(shownPath, "\"" + name + "\" is a link, and links may lead out of the output folder");
        refuseFileTarget(shownPath, "\"" + name + "\" is not a folder");
    }
    return sub;
}

} // namespace

void writeFileBeneath(const std::string& folder, const std::string& relativePath, const std::vector<uint8_t>& bytes)
{
    std::vector<std::string> parts;
    std::istringstream names(relativePath);
    // Empty parts and "." are dropped: "a//./b" becomes a, b.
    for (std::string part; std::getline(names, part, '/');)
        if (!part.empty() && part != ".")
            parts.push_back(part);
    // A path such as "." or "./" leaves no parts and is refused here.
    if (relativePath.empty() || relativePath.front() == '/' || parts.empty())
        refuseFileTarget(relativePath, "it must be a relative path of a file inside the output folder");
    for (const std::string& part : parts)
        if (part == "..")
            refuseFileTarget(relativePath, "it must not climb out of the output folder");

    // The output folder itself is the user's choice and may be reached through links.
    std::error_code ignored;
    // The error is ignored because the open below reports any failure.
    std::filesystem::create_directories(folder, ignored);
    FileDescriptor current(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!current.valid())
        refuseFileTarget(relativePath, "cannot open the output folder " + folder + " (" + std::strerror(errno) + ")");
    // Every part but the last is a folder, opened beneath the folder before it.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        current = openSubfolder(current.get(), parts[i], relativePath);
    replaceFileAt(current.get(), parts.back(), bytes, relativePath);
}

} // namespace vorlane::sim
