#include "media/frame_names.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace vorlane::sim {

namespace {

// Calls back with each regular file in the folder that is named as a frame; a link of such a name is
// none of ours.
void forEachFrameIn(const std::string& folder, const std::function<void(const std::filesystem::path&)>& onFrame)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.symlink_status(error).type() == std::filesystem::file_type::regular &&
            isFrameName(entry.path().filename().string()))
            onFrame(entry.path());
}

} // namespace

std::string frameFileName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, kFrameNamePattern, number);
    return name;
}

bool isFrameName(const std::string& name)
{
    constexpr size_t kShortest = 14; // "frame_0000.png"
    return name.size() >= kShortest && name.rfind("frame_", 0) == 0 && name.compare(name.size() - 4, 4, ".png") == 0 &&
           std::all_of(name.begin() + 6, name.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
}

int framesIn(const std::string& folder)
{
    int count = 0;
    forEachFrameIn(folder, [&count](const std::filesystem::path&) { ++count; });
    return count;
}

void removeFramesIn(const std::string& folder)
{
    // Collected first: removing while the folder is read may skip or repeat entries.
    std::vector<std::filesystem::path> frames;
    forEachFrameIn(folder, [&frames](const std::filesystem::path& frame) { frames.push_back(frame); });
    std::error_code ignored;
    for (const std::filesystem::path& frame : frames)
        std::filesystem::remove(frame, ignored);
}

} // namespace vorlane::sim
