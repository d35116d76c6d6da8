// The installed programs and filter run from where they were installed, with nothing from the build
// folder, and leave nothing behind when uninstalled.
#include "build_paths.h"
#include "installation.h"
#include "process_runner.h"
#include "read_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace vorlane::test {
namespace {

namespace fs = std::filesystem;

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    // Only the folder's direct entries are read, keyed by file name. Because std::map keeps its
    // keys sorted, two results compare equal exactly when they hold the same names with the same
    // bytes, whatever order the directory gives.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

TEST(InstalledPrograms, RenderFindsTheInstalledModuleAndWritesTheBuildsFrames)
{
    const Installation installed;
    const TempFolder out("render");
    // Both runs share these arguments, including the fixed seed, so their frames can be compared
    // byte for byte.
    const std::vector<std::string> render = {"render", "--size", "64x48", "--duration", "0.2", "--seed", "7"};

    std::vector<std::string> fromInstallation = {installed.at("bin/vorlane-sim").string()};
    fromInstallation.insert(fromInstallation.end(), render.begin(), render.end());
    fromInstallation.insert(fromInstallation.end(), {"--out", (out / "installed").string()});
    const ProgramResult ran = runProgram(fromInstallation, currentEnvironment(), 60s);
    // The staged tree has no lib/Vorlane.so beside bin/: only the installed module could be found.
    ASSERT_EQ(ran.status, 0) << ran.output;

    // The build folder's program, run the same way, serves as the reference output.
    std::vector<std::string> fromBuild = {kSimPath};
    fromBuild.insert(fromBuild.end(), render.begin(), render.end());
    fromBuild.insert(fromBuild.end(), {"--out", (out / "built").string()});
    ASSERT_EQ(runProgram(fromBuild, currentEnvironment(), 60s).status, 0);

    const auto frames = filesIn(out / "installed");
    // The installed run must have written exactly six frames for these arguments, and their names
    // and bytes must match the build's.
    EXPECT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames, filesIn(out / "built"));
}

TEST(InstalledPrograms, EachProgramSaysItsVersion)
{
    const Installation installed;
    for (const std::string program : {"vorlane-sim", "vorlane-studio"}) {
        // An empty environment means the program must find what it needs for --version without
        // PATH or other variables. The output must be exactly the name, a space, the version and a
        // newline.
        const ProgramResult version = runProgram({installed.at("bin/" + program).string(), "--version"}, {}, 30s);
        EXPECT_EQ(version.status, 0) << program;
        EXPECT_EQ(version.output, program + " " + VORLANE_VERSION + "\n");
    }
}

TEST(InstalledPrograms, FfmpegFindsTheInstalledFilter)
{
    // An empty path means the build made no frei0r filter, so there is nothing to test.
    if (kFrei0rModulePath[0] == '\0')
        GTEST_SKIP() << "the frei0r filter is not built here";
    if (VORLANE_SANITIZED)
        GTEST_SKIP() << "a sanitizer build's filter cannot be loaded into ffmpeg";
    const Installation installed;
    const TempFolder out("ffmpeg");
    // FREI0R_PATH makes ffmpeg load the filter from the staged lib/frei0r-1. A 0.2 s white 64x48
    // clip from lavfi passes through it, and a single frame is written as a PNG.
    const std::string command =
        "FREI0R_PATH='" + installed.at("lib/frei0r-1").string() +
        "' ffmpeg -nostdin -hide_banner -loglevel error -f lavfi -i color=c=white:s=64x48:d=0.2 "
        "-vf frei0r=vorlane -frames:v 1 '" +
        (out / "frame.png").string() + "'";
    const ProgramResult ran = runShell(command);
    ASSERT_EQ(ran.status, 0) << ran.output;
    EXPECT_TRUE(fs::is_regular_file(out / "frame.png"));
}

TEST(InstalledPrograms, UninstallingRemovesEveryFileAndTheFoldersOfItsOwn)
{
    const Installation installed;
    ASSERT_TRUE(fs::is_regular_file(installed.at("lib/vorlane/Vorlane.so")));
    const TempFolder list("manifest");
    // What `make install` keeps: cmake's manifest, copied as it is.
    std::ofstream(list / "installed-files.txt", std::ios::binary) << installed.manifest();
    std::vector<std::string> environment = currentEnvironment();
    // With DESTDIR set, the script removes the listed /usr paths from under the staged root, not
    // from the real system.
    environment.push_back("DESTDIR=" + installed.root().string());
    const ProgramResult removed = runProgram(
        {std::string(kSourceDir) + "/scripts/uninstall.sh", (list / "installed-files.txt").string()}, environment, 60s);
    ASSERT_EQ(removed.status, 0) << removed.output;

    // A non-empty list keeps the loop below from passing without checking anything.
    ASSERT_FALSE(installed.files().empty());
    for (const std::string& file : installed.files())
        EXPECT_FALSE(fs::exists(fs::symlink_status(installed.staged(file)))) << file;
    // The files are gone; these folders belong to the project alone and must be removed as well.
    for (const std::string folder : {"lib/vorlane", "share/doc/vorlane", "share/shotcut/qml/filters/vorlane"})
        EXPECT_FALSE(fs::exists(installed.at(folder))) << folder;
}

} // namespace
} // namespace vorlane::test
