// Whether a path can take a file the programs write. Asked before any work begins, so that a path
// that cannot take the file is refused at once, in the same words whichever command or window asks;
// and asked again by the writers as they write, since the answer may change in between.
#pragma once

#include <sys/stat.h>

#include <stdexcept>
#include <string>

namespace vorlane::sim {

// A path that cannot take the file as asked: no name, a missing folder or a file where a folder
// should be, a folder that cannot be written into, a target that is not a regular file or is
// read-only. Nothing was changed.
struct FileTargetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws FileTargetError: shownPath cannot take the file, for the reason why.
[[noreturn]] void refuseFileTarget(const std::string& shownPath, const std::string& why);

// Throws for a step of writing shownPath that failed with the error: FileTargetError when the error
// says the path cannot take a file (no permission, a read-only disk, a missing folder), else
// std::runtime_error (a full disk, a failing device).
[[noreturn]] void failToWrite(const std::string& shownPath, const std::string& step, int error);

// A file's path as its folder ("." for a bare name) and its name in it.
struct PathInFolder {
    std::string folder;
    std::string name;
};
PathInFolder splitPath(const std::string& path);

// What is at the entry name of an open folder that a new file is to replace: nothing (false), or a
// regular file that may be replaced (true; its status in existing). Anything else is refused with
// FileTargetError naming shownPath: a symbolic link (neither written through nor replaced: the user
// may mean the file it leads to, or may not know it is a link), a folder, pipe, device or socket, a
// read-only file.
bool replaceableTargetAt(int folder, const std::string& name, const std::string& shownPath, struct stat& existing);

// Refuses with FileTargetError an open folder that no file may be made in: a read-only one (without
// write permission for anyone: refused whoever runs the program, as a read-only file is), one on a
// read-only disk, or one this process may not write in. shownFolder names it.
void requireWritableFolder(int folder, const std::string& shownFolder);

// Refuses with FileTargetError a folder that files cannot be written into: a file where the folder,
// or one of its parents, should be, or a folder (the nearest that exists, when it is missing) that
// cannot be written into. Makes nothing, so that a command refused for another reason leaves no
// trace.
void checkFolderTarget(const std::string& folder);

// Makes the folder and the parents it lacks, once checkFolderTarget has found nothing in the way.
void prepareOutputFolder(const std::string& folder);

// Refuses with FileTargetError a path where a file cannot be written: no name, a folder that
// checkFolderTarget refuses or that is missing (unless folderMayBeMade), a target that
// replaceableTargetAt refuses.
void checkFileTarget(const std::string& path, bool folderMayBeMade);

} // namespace vorlane::sim
