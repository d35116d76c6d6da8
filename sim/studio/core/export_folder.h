// The folder an export writes into, and what it takes to leave it as it was when the export does
// not finish: the files the export wrote, the folder's own files they replaced and the folders made
// for it. A replaced file is moved aside into a hidden folder within (a rename, on the same disk)
// before the export writes over it, so that a cancelled export puts it back as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorlane::studio {

class ExportFolder {
public:
    // Makes the folder and its missing parents. Throws std::runtime_error saying why it cannot, or why
    // the folder cannot be written into.
    explicit ExportFolder(std::filesystem::path folder);

    // Where to write the file of this name; from now on the file there is the export's own, even
    // when writing it fails half-way. What was there before is moved aside first. Throws
    // std::runtime_error when it cannot be, or when what is there is not a regular file that may be
    // replaced (a link, a pipe, a read-only file).
    std::string claim(const std::string& name);

    // The export finished: its files stay, and those they replaced go.
    void keep();

    // The export did not finish: removes its files, puts back those they replaced and removes the
    // folders made for it that are left empty. Returns how many files were put back.
    int undo();

private:
    std::filesystem::path folder;
    std::filesystem::path outermostMade; // empty when the folder was there
    std::filesystem::path aside;         // made when the first file is moved aside
    std::vector<std::string> claimed;
    std::vector<std::string> movedAside;
};

} // namespace vorlane::studio
