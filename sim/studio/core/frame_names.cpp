/*
 * Formats frame file names as "frame_" followed by a number padded to four digits and ".png", and
 * counts the regular files in a folder whose names have that shape.
 */
#include "frame_names.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace vorlane::studio {

namespace {

constexpr char kPrefix[] = "frame_";
constexpr char kSuffix[] = ".png";

bool isFrameName(const std::string& name)
{
    // sizeof includes the terminating null, so 1 is taken off: 6 for the prefix, 4 for the suffix.
    const size_t prefix = sizeof kPrefix - 1;
    const size_t suffix = sizeof kSuffix - 1;
    // At least one character must lie between prefix and suffix, and each must be a digit, so
    // frame_12345.png counts too.
    if (name.size() <= prefix + suffix || name.compare(0, prefix, kPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kSuffix) != 0)
        return false;
    for (size_t i = prefix; i < name.size() - suffix; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

} // namespace

std::string frameFileName(int index)
{
    char name[32];
    // %04d pads but never truncates: index 7 gives frame_0007.png, index 12345 gives
    // frame_12345.png.
    std::snprintf(name, sizeof name, "%s%04d%s", kPrefix, index, kSuffix);
    return name;
}

int framesIn(const std::string& folder)
{
    // With an error code, a missing folder leaves the iterator at its end, so the count is 0
    // rather than an exception.
    std::error_code error;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        count += entry.is_regular_file(error) && isFrameName(entry.path().filename().string());
    return count;
}

} // namespace vorlane::studio
