// A file that another program writes by its name (ffmpeg's videos and palettes): made under a hidden
// name in the target's folder, with the target's extension so that the program can tell the format
// from it, and put in place of the target only once the program succeeded. Until then the target is
// as it was; a file never put in place is removed.
#pragma once

#include "files/temporary_file.h"

#include <string>

namespace vorlane::sim {

class PendingFile {
public:
    // Makes the empty hidden file beside target. Throws FileTargetError when the folder cannot take
    // it, std::runtime_error on other failures. The target itself is looked at only when the file
    // is put in place (checkFileTarget asks before any work).
    explicit PendingFile(const std::string& target);

    // Where the other program writes.
    const std::string& path() const { return path_; }

    // Puts the file in place of the target, as replaceFile would: a link or anything but a regular
    // file at the target is refused with FileTargetError, an existing target's permissions kept.
    void moveIntoPlace();

private:
    std::string target;
    TemporaryFile file;
    std::string path_;
};

} // namespace vorlane::sim
