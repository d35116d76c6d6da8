#include "files/pending_file.h"

#include "files/output_target.h"

#include <fcntl.h>

#include <cctype>
#include <cerrno>

namespace vorlane::sim {

namespace {

// The name's extension with its dot, in small letters (".mp4"), as a temporary file's name may end;
// nothing when it has none that fits.
std::string extensionOf(const std::string& name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    std::string extension = name.substr(dot);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return isTemporaryName(std::string(".vl-0000000000") + extension) ? extension : std::string();
}

TemporaryFile makePendingFile(const std::string& target)
{
    const PathInFolder parts = splitPath(target);
    const FileDescriptor folder(open(parts.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        failToWrite(target, "cannot open its folder " + parts.folder, errno);
    requireWritableFolder(folder.get(), parts.folder);
    struct stat existing {};
    bool exists = false;
    try {
        exists = replaceableTargetAt(folder.get(), parts.name, target, existing);
    } catch (const FileTargetError&) {
        // Refused when the file is put in place; meanwhile the file is made private.
        exists = true;
    }
    return TemporaryFile::named(folder.get(), exists ? 0600 : 0666, extensionOf(parts.name), target);
}

} // namespace

PendingFile::PendingFile(const std::string& path) : target(path), file(makePendingFile(path))
{
    path_ = splitPath(target).folder + "/" + file.name();
}

void PendingFile::moveIntoPlace()
{
    file.moveOver(splitPath(target).name);
}

} // namespace vorlane::sim
