// Files replaced whole: readers see the old file or the new one, never a mix or nothing; a target
// that cannot take a file is refused untouched, a failed write leaves no trace, and what a killed
// writer left goes with the next write.
#include "files/safe_file_write.h"
#include "read_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

TEST_F(SafeFileWriteTest, TargetsThatCannotTakeAFileAreRefusedAndLeftAlone)
{
    std::ofstream(folder / "outside.txt") << "outside";
    fs::create_symlink("outside.txt", folder / "link.json");
    fs::create_symlink("nowhere.txt", folder / "dangling.json");
    ASSERT_EQ(mkfifo((folder / "pipe.json").c_str(), 0644), 0);
    fs::create_directory(folder / "folder.json");
    std::ofstream(folder / "locked.json") << "locked";
    ASSERT_EQ(chmod((folder / "locked.json").c_str(), 0444), 0);
    fs::create_directory(folder / "ro");
    ASSERT_EQ(chmod((folder / "ro").c_str(), 0555), 0);

    const struct {
        const char* target;
        const char* why;
    } cases[] = {
        {"link.json", "it is a symbolic link"}, {"dangling.json", "it is a symbolic link"},
        {"pipe.json", "it is a pipe"}, // refused at once, never opened to wait for a reader
        {"folder.json", "it is a folder"},      {"locked.json", "it is read-only"},
        {"ro/new.json", "it is read-only"},     {"missing/new.json", "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        try {
            replaceFile((folder / c.target).string(), {'x'});
            ADD_FAILURE() << "written";
        } catch (const FileTargetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(readFile(folder / "outside.txt"), "outside");
    EXPECT_TRUE(fs::is_symlink(folder / "link.json"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.json"));
    EXPECT_FALSE(fs::exists(folder / "nowhere.txt"));
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.json"));
    EXPECT_EQ(readFile(folder / "locked.json"), "locked");
    EXPECT_TRUE(fs::is_empty(folder / "ro"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 7) << "no temporary file left";
}

TEST_F(SafeFileWriteTest, AWriteThatFailsLeavesTheOldFileWhole)
{
    // A child process may write no file past 4096 bytes, and its writes past that fail (EFBIG) as
    // writes to a full disk do.
    const fs::path target = folder / "picture.png";
    std::ofstream(target) << "the old picture";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            replaceFile(target.string(), std::vector<uint8_t>(10000, 'n'));
        } catch (const FileTargetError&) {
            _exit(2);
        } catch (const std::runtime_error& error) {
            _exit(std::string(error.what()).find("File too large") != std::string::npos ? 0 : 3);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written; 2: taken for a path that cannot take it; 3: another error";
    EXPECT_EQ(readFile(target), "the old picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(SafeFileWriteTest, TemporaryFilesThatAKilledWriterLeftGoWithTheNextWrite)
{
    // What a process killed in the instant between naming its file and renaming it leaves, and what
    // a live one is writing, which it holds locked.
    const struct {
        const char* name;
        bool locked;
        bool kept;
    } cases[] = {
        {".vl-0123456789", false, false},        {".vl-abcdefghij.mp4", false, false},
        {".vl-klmnopqrst", true, true},          {".vl-notes", false, true}, // not a name of ours
        {".vl-ABCDEFGHIJ", false, true},                                     // nor this
        {".vl-0123456789.mp4.bak", false, true},                             // nor this
    };
    std::vector<FileDescriptor> holders;
    for (const auto& c : cases) {
        std::ofstream(folder / c.name) << "left";
        if (c.locked) {
            holders.emplace_back(open((folder / c.name).c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(flock(holders.back().get(), LOCK_EX), 0);
        }
    }
    replaceFile((folder / "saved.json").string(), {'1'});
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder / c.name), c.kept) << c.name;
    EXPECT_EQ(readFile(folder / "saved.json"), "1");
}

} // namespace
} // namespace vorlane::sim
