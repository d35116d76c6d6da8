// Saving a project, or writing any other output, never damages or replaces what it must not: a new
// file is made beside the target and put in its place once whole, and a target that cannot take the
// file is refused whole.
#include "build_paths.h"
#include "cli_fixture.h"
#include "project_file.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

namespace vorlane::sim {
namespace {

// Whether the file opens in the host as a project; its seed when it does.
std::optional<int> projectSeed(const fs::path& path)
{
    Host host(vorlane::test::kModulePath);
    try {
        return openProject(host, path.string()).streams().at(3).def.u.sd.value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

mode_t modeOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

TEST_F(CliTest, SavingReplacesOnlyTheProjectItself)
{
    ASSERT_EQ(sim("save base.json --seed 5").status, 0);
    const std::string base = readFile(folder / "base.json");
    const auto copyOfBase = [&](const char* name, mode_t mode) {
        fs::copy_file(folder / "base.json", folder / name);
        chmod((folder / name).c_str(), mode);
    };

    // Each case prepares the folder, saves with seed 9 to its target and checks what must hold after.
    const struct {
        const char* what;
        std::string target;
        std::function<void()> prepare;
        int status;
        const char* mentions; // on standard error
        std::function<void()> check;
    } cases[] = {
        {"a link where the temporary file used to go", "linked.json",
         [&] {
             write("victim.txt", "victim");
             fs::create_symlink("victim.txt", folder / "linked.json.tmp");
         },
         0, "",
         [&] {
             EXPECT_EQ(readFile(folder / "victim.txt"), "victim");
             EXPECT_TRUE(fs::is_symlink(folder / "linked.json.tmp"));
         }},
        {"the user's own file of the old temporary name", "mine.json", [&] { write("mine.json.tmp", "mine"); }, 0, "",
         [&] { EXPECT_EQ(readFile(folder / "mine.json.tmp"), "mine"); }},
        {"a private project", "private.json", [&] { copyOfBase("private.json", 0600); }, 0, "",
         [&] { EXPECT_EQ(modeOf(folder / "private.json") & 07777, 0600u); }},
        {"a 255-character name", std::string(250, 'n') + ".json", [] {}, 0, "", [] {}},
        {"a read-only project", "locked.json", [&] { copyOfBase("locked.json", 0444); }, 2, "read-only",
         [&] {
             EXPECT_EQ(readFile(folder / "locked.json"), base);
             EXPECT_EQ(modeOf(folder / "locked.json") & 07777, 0444u);
         }},
        {"a folder", "folder.json", [&] { fs::create_directory(folder / "folder.json"); }, 2, "is a folder",
         [&] { EXPECT_TRUE(fs::is_directory(folder / "folder.json")); }},
        {"a pipe", "pipe.json", [&] { ASSERT_EQ(mkfifo((folder / "pipe.json").c_str(), 0644), 0); }, 2, "is a pipe",
         [&] { EXPECT_TRUE(S_ISFIFO(modeOf(folder / "pipe.json"))); }},
        {"a missing folder", "missing/project.json", [] {}, 2, "is in a folder that does not exist",
         [&] { EXPECT_FALSE(fs::exists(folder / "missing")); }},
        {"no name", "''", [] {}, 2, "is empty", [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const SimRun run = sim("save " + c.target + " --seed 9");
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(".tmp"), std::string::npos) << run.err;
        if (c.status == 0)
            EXPECT_EQ(projectSeed(folder / c.target), 9);
        c.check();
    }
    EXPECT_EQ(projectSeed(folder / "base.json"), 5);

    // run --save goes the same way.
    write("touch.json", R"({"steps": [{"do": "apply"}]})");
    const SimRun run = sim("run touch.json --save locked.json");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write locked.json: it is read-only"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(folder / "locked.json"), base);
    EXPECT_FALSE(temporaryFilesLeft(folder));
}

TEST_F(CliTest, SavingOverADeviceLeavesTheDeviceAlone)
{
    // A device node of our own (the null device's numbers), so that no system file is ever at risk.
    if (mknod((folder / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    const SimRun run = sim("save device");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is a device"), std::string::npos) << run.err;
    EXPECT_TRUE(S_ISCHR(modeOf(folder / "device")));
    EXPECT_FALSE(temporaryFilesLeft(folder));
}

TEST_F(CliTest, OutputsOnAFullDiskLeaveTheOldFilesWhole)
{
    if (vorlane::test::runShell("command -v prlimit >/dev/null").status != 0)
        GTEST_SKIP() << "prlimit is not installed";
    // No file may grow past 4096 bytes, and a write past it fails (EFBIG) rather than killing the
    // program: as a full disk fails a write.
    const std::string fullDisk = "trap '' XFSZ && prlimit --fsize=4096:4096";
    const struct {
        const char* arguments;
        const char* file;
        bool existed; // written once before, with room; else written for the first time
    } cases[] = {
        {"panel --out panel.png", "panel.png", true},
        {"save project.json", "project.json", true},
        {"render --size 640x360 --duration 0.1 --out frames", "frames/frame_0000.png", true},
        {"render --size 640x360 --duration 0.1 --out fresh", "fresh/frame_0000.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string before;
        if (c.existed) {
            prefix.clear();
            ASSERT_EQ(sim(c.arguments).status, 0);
            before = readFile(folder / c.file);
            ASSERT_GT(before.size(), 4096u);
        }
        prefix = fullDisk;
        const SimRun run = sim(c.arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
        if (c.existed)
            EXPECT_EQ(readFile(folder / c.file), before);
        else
            EXPECT_FALSE(fs::exists(folder / c.file));
    }
    EXPECT_FALSE(temporaryFilesLeft(folder));
}

TEST_F(CliTest, SavesRacingToOneFileEachLandWhole)
{
    // Eight processes save the same file with different seeds at once, ten times over; every one
    // succeeds and the file is always one of their projects, never a mix. (Through one shared
    // temporary name, a few in a hundred such saves failed or left a mix.)
    std::string script = "failed=0\n";
    for (int seed = 11; seed <= 18; ++seed)
        script += std::string("'") + vorlane::test::kSimPath + "' save race.json --seed " + std::to_string(seed) +
                  " >/dev/null 2>>errors.txt &\n";
    script += "for job in $(jobs -p); do wait $job || failed=1; done\nexit $failed\n";
    write("race.sh", script);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(vorlane::test::runShell("cd '" + folder.string() + "' && bash race.sh").status, 0)
            << readFile(folder / "errors.txt");
        const auto seed = projectSeed(folder / "race.json");
        ASSERT_TRUE(seed.has_value());
        EXPECT_GE(*seed, 11);
        EXPECT_LE(*seed, 18);
    }
    EXPECT_EQ(readFile(folder / "errors.txt"), "");
    EXPECT_FALSE(temporaryFilesLeft(folder));
}

} // namespace
} // namespace vorlane::sim
