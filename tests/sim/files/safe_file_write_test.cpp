// Files replaced whole: readers see the old file or the new one, never a mix or nothing, and a
// failed write leaves no trace.
#include "files/safe_file_write.h"
#include "read_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace vorlane::sim {
namespace {

namespace fs = std::filesystem;

using vorlane::test::readFile;

struct SafeFileWriteTest : ::testing::Test {
    vorlane::test::TempFolder temporary{"vorlane_safe_write"};
    const fs::path& folder = temporary.path();
};

TEST_F(SafeFileWriteTest, ThreadsReplacingOneFileNeverLeaveAMix)
{
    // Two writers replace the file with contents of different sizes while a reader checks it.
    const std::vector<uint8_t> small(1000, 'a'), large(300000, 'b');
    const fs::path target = folder / "shared.json";
    replaceFile(target.string(), small);

    std::atomic<bool> writing{true};
    std::atomic<int> failures{0};
    std::thread reader([&] {
        while (writing) {
            const std::string seen = readFile(target);
            if (seen != std::string(small.begin(), small.end()) && seen != std::string(large.begin(), large.end()))
                ++failures;
        }
    });
    std::vector<std::thread> writers;
    for (const auto* bytes : {&small, &large})
        writers.emplace_back([&, bytes] {
            for (int i = 0; i < 100; ++i) {
                try {
                    replaceFile(target.string(), *bytes);
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    for (std::thread& writer : writers)
        writer.join();
    writing = false;
    reader.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(SafeFileWriteTest, NewFilesFollowTheUmaskAndExistingOnesKeepTheirMode)
{
    const fs::path made = folder / "made.json", kept = folder / "kept.json";
    const mode_t previous = umask(027);
    replaceFile(made.string(), {'1'});
    umask(previous);
    std::ofstream(kept) << "0";
    ASSERT_EQ(chmod(kept.c_str(), 0604), 0);
    replaceFile(kept.string(), {'2'});

    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    ASSERT_EQ(stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(readFile(kept), "2");
}

TEST_F(SafeFileWriteTest, ALinkAtTheTargetIsReplacedNotWrittenThrough)
{
    const fs::path outside = folder / "outside.txt", link = folder / "link.json";
    std::ofstream(outside) << "outside";
    fs::create_symlink(outside, link);
    replaceFile(link.string(), {'x'});
    EXPECT_EQ(readFile(outside), "outside");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(readFile(link), "x");
}

} // namespace
} // namespace vorlane::sim
