// Frames are named by one rule, which ffmpeg's image sequences read back: frame_ and the number in
// four or more digits. Only files so named are counted or removed as frames.
#include "media/frame_names.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vorlane::sim {
namespace {

namespace fs = std::filesystem;

TEST(FrameNames, NumbersTakeFourDigitsOrMore)
{
    const struct {
        int number;
        const char* name;
    } cases[] = {
        {0, "frame_0000.png"},
        {60, "frame_0060.png"},
        {9999, "frame_9999.png"},
        {10000, "frame_10000.png"},
        {2147483647, "frame_2147483647.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frameFileName(c.number), c.name);
        EXPECT_TRUE(isFrameName(c.name)) << c.name;
    }
}

TEST(FrameNames, OtherNamesAreNotFrames)
{
    for (const char* name : {"frame_final_edit.png", "frame_.png", "frame_12.png", "frame_-001.png", "Frame_0000.png",
                             "frame_0000.PNG", "frame_0000.png.txt", "xframe_0000.png"})
        EXPECT_FALSE(isFrameName(name)) << name;
}

TEST(FrameNames, OnlyFramesAreCountedAndRemoved)
{
    const fs::path folder = fs::path(::testing::TempDir()) / ("vorlane_frame_names_" + std::to_string(getpid()));
    fs::remove_all(folder);
    EXPECT_EQ(framesIn(folder.string()), 0);
    // No folder: nothing to count or remove.
    removeFramesIn(folder.string());
    // A folder named as a frame is not one.
    fs::create_directories(folder / "frame_0002.png");
    for (const char* name : {"frame_0000.png", "frame_12345.png", "frame_final_edit.png", "notes.txt"})
        std::ofstream(folder / name) << "bytes";
    // Nor is a link named as one, even to a file.
    fs::create_symlink("notes.txt", folder / "frame_0003.png");
    EXPECT_EQ(framesIn(folder.string()), 2);
    removeFramesIn(folder.string());
    EXPECT_EQ(framesIn(folder.string()), 0);
    for (const char* kept : {"frame_0002.png", "frame_0003.png", "frame_final_edit.png", "notes.txt"})
        EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    EXPECT_FALSE(fs::exists(folder / "frame_0000.png"));
    fs::remove_all(folder);
}

} // namespace
} // namespace vorlane::sim
