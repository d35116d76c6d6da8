#include "export_folder.h"

#include "files/output_target.h"

#include <stdexcept>

namespace vorlane::studio {

namespace fs = std::filesystem;

ExportFolder::ExportFolder(fs::path path) : folder(std::move(path))
{
    for (fs::path missing = folder; !missing.empty() && !fs::exists(missing); missing = missing.parent_path())
        outermostMade = missing;
    sim::prepareOutputFolder(folder.string());
}

std::string ExportFolder::claim(const std::string& name)
{
    const fs::path file = folder / name;
    sim::checkFileTarget(file.string(), false);
    std::error_code error;
    if (fs::symlink_status(file, error).type() != fs::file_type::not_found) {
        if (aside.empty()) {
            // A name no file of the folder's has: the folder's own files are never touched.
            fs::path candidate = folder / ".replaced-by-export";
            for (int n = 2; fs::exists(fs::symlink_status(candidate)); ++n)
                candidate = folder / (".replaced-by-export-" + std::to_string(n));
            fs::create_directory(candidate, error);
            if (error)
                throw std::runtime_error("cannot make the folder " + candidate.string() + ": " + error.message());
            aside = candidate;
        }
        fs::rename(file, aside / name, error);
        if (error)
            throw std::runtime_error("cannot move " + file.string() + " aside: " + error.message());
        movedAside.push_back(name);
    }
    claimed.push_back(name);
    return file.string();
}

void ExportFolder::keep()
{
    std::error_code ignored;
    if (!aside.empty())
        fs::remove_all(aside, ignored);
}

int ExportFolder::undo()
{
    std::error_code ignored;
    for (const std::string& name : claimed)
        fs::remove(folder / name, ignored);
    int putBack = 0;
    for (const std::string& name : movedAside) {
        std::error_code error;
        fs::rename(aside / name, folder / name, error);
        putBack += error ? 0 : 1;
    }
    // A file that could not be put back stays where it waited, rather than be lost with its folder.
    if (!aside.empty())
        fs::remove(aside, ignored);
    // The folders made for the export go when empty, from the innermost out.
    if (!outermostMade.empty())
        for (fs::path made = folder;; made = made.parent_path())
            if (!fs::remove(made, ignored) || made == outermostMade)
                break;
    return putBack;
}

} // namespace vorlane::studio
