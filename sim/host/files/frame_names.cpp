/*
 * Names frame images and counts them in a folder. frameFileName formats an index, isFrameName
 * accepts frame_, digits and .png, and framesIn counts the regular files whose names pass.
 */
#include "files/frame_names.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace vorlane::sim {

std::string frameFileName(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, kFrameNamePattern, index);
    return name;
}

bool isFrameName(const std::string& name)
{
    // That is six letters, four digits and the extension: "frame_12.png" has 12 characters and is
    // refused, so at least four digits are needed.
    constexpr size_t kShortest = 14; // "frame_0000.png"
    return name.size() >= kShortest && name.rfind("frame_", 0) == 0 && name.compare(name.size() - 4, 4, ".png") == 0 &&
           std::all_of(name.begin() + 6, name.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
}

int framesIn(const std::string& folder)
{
    std::error_code error;
    int count = 0;
    // A folder that cannot be read leaves the iterator at its end, so the count is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        count += entry.is_regular_file(error) && isFrameName(entry.path().filename().string());
    return count;
}

} // namespace vorlane::sim
