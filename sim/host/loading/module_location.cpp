/*
 * Finds the effect module's path from a program's folder, preferring an installed module and
 * falling back to the build layout.
 */
#include "loading/module_location.h"

#include <filesystem>
#include <system_error>

namespace vorlane::sim {

std::string moduleBesideProgram(const std::string& programFolder)
{
    const std::filesystem::path folder(programFolder);
    const std::filesystem::path installed = (folder / VORLANE_INSTALLED_MODULE).lexically_normal();
    std::error_code error;
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    if (std::filesystem::is_regular_file(installed, error))
        return installed.string();
    return (folder / "../lib/Vorlane.so").lexically_normal().string();
}

std::string moduleBesideThisProgram()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When /proc/self/exe cannot be read, the search starts from the working directory.
    return moduleBesideProgram(error ? "." : program.parent_path().string());
}

} // namespace vorlane::sim
