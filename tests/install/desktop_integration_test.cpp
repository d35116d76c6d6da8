// The studio on a Linux desktop: its menu entry and AppStream metadata pass the validators desktops
// use, its icon comes at every size the theme asks for, and project files are a type of their own.
#include "installation.h"
#include "process_runner.h"
#include "read_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorlane::test {
namespace {

namespace fs = std::filesystem;

// `command -v` succeeds only when the shell can find the program; its output is discarded, so only
// the exit status is used.
bool onPath(const std::string& program)
{
    return runShell("command -v " + program + " >/dev/null").status == 0;
}

// One validator run: the program, the options placed before the file, and the file to check,
// relative to the /usr prefix.
struct DesktopFile {
    const char* validator;
    std::vector<std::string> options;
    const char* file; // under the prefix
};

class DesktopFiles : public testing::TestWithParam<DesktopFile> {};

TEST_P(DesktopFiles, PassTheirValidator)
{
    const DesktopFile& desktopFile = GetParam();
    // A missing validator skips the case rather than failing it, since it is a tool of the
    // machine, not of the project.
    if (!onPath(desktopFile.validator))
        GTEST_SKIP() << desktopFile.validator << " is not installed";
    // Each case stages its own installation, so the file checked is the one `cmake --install`
    // wrote.
    const Installation installed;
    std::vector<std::string> argv = {desktopFile.validator};
    argv.insert(argv.end(), desktopFile.options.begin(), desktopFile.options.end());
    argv.push_back(installed.at(desktopFile.file).string());
    const ProgramResult checked = runProgram(argv, currentEnvironment(), 60s);
    EXPECT_EQ(checked.status, 0) << checked.output;
    // Output containing "E:" fails the case even when the validator exits with status 0.
    EXPECT_EQ(checked.output.find("E:"), std::string::npos) << checked.output;
}

INSTANTIATE_TEST_SUITE_P(
    Studio, DesktopFiles,
    testing::Values(DesktopFile{"desktop-file-validate", {}, "share/applications/org.vorlane.Studio.desktop"},
                    DesktopFile{
                        "appstreamcli", {"validate", "--no-net"}, "share/metainfo/org.vorlane.Studio.metainfo.xml"}),
    [](const testing::TestParamInfo<DesktopFile>& info) {
        // Test names may hold only letters, digits and underscores, so "desktop-file-validate"
        // becomes "desktop_file_validate".
        std::string name = info.param.validator;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(DesktopIntegration, TheMimeDatabaseKnowsProjectsByNameAndByContent)
{
    if (!onPath("update-mime-database"))
        GTEST_SKIP() << "update-mime-database is not installed";
    const Installation installed;
    const fs::path mime = installed.at("share/mime");
    // Where a desktop looks for it: otherwise the tool adds a note that it is not.
    std::vector<std::string> environment = currentEnvironment();
    // Pointing XDG_DATA_DIRS at the staged share folder makes the staged mime database one the
    // tool looks in, which keeps its output empty as the next check requires.
    environment.push_back("XDG_DATA_DIRS=" + installed.at("share").string());
    // The tool writes its generated files into the mime folder, where the following checks read
    // them.
    const ProgramResult updated = runProgram({"update-mime-database", mime.string()}, environment, 60s);
    ASSERT_EQ(updated.status, 0) << updated.output;
    EXPECT_EQ(updated.output, "");
    // Each of these files is produced by update-mime-database: the per-type description, the glob
    // that maps *.vorlane to the type, and the content rule.
    EXPECT_TRUE(fs::is_regular_file(mime / "application" / "x-vorlane-project.xml"));
    EXPECT_NE(readFile(mime / "globs2").find("application/x-vorlane-project:*.vorlane"), std::string::npos);
    EXPECT_NE(readFile(mime / "magic").find("\"vorlane-project\""), std::string::npos);
    // The studio's entry says it opens them.
    EXPECT_NE(readFile(installed.at("share/applications/org.vorlane.Studio.desktop"))
                  .find("MimeType=application/x-vorlane-project;"),
              std::string::npos);
}

// The width and height a PNG file's header gives.
std::pair<int, int> pngSize(const fs::path& file)
{
    // By the PNG layout, bytes 1 to 3 are "PNG" and the IHDR chunk starts at byte 8, with a 4-byte
    // length and a 4-byte type; its width therefore sits at bytes 16 to 19 and its height at bytes
    // 20 to 23. For a 48-pixel icon, bytes 16 to 19 are 00 00 00 30, which reads as 48.
    const std::string bytes = readFile(file);
    const auto bigEndian = [&](size_t at) {
        // Each char is cast to unsigned char before shifting, so a byte above 0x7F is not
        // sign-extended into the higher bits.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // At least 24 bytes guarantees that both fields exist; a short or non-PNG file gives {0, 0},
    // which never equals an expected size.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    return {bigEndian(16), bigEndian(20)};
}

TEST(DesktopIntegration, TheIconComesAsADrawingAndAtEverySizeTheEntryNames)
{
    const Installation installed;
    const fs::path theme = installed.at("share/icons/hicolor");
    EXPECT_NE(readFile(theme / "scalable/apps/org.vorlane.Studio.svg").find("<svg"), std::string::npos);
    // Each size has its own theme folder, named NxN, for example 48x48.
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string edge = std::to_string(size);
        EXPECT_EQ(pngSize(theme / (edge + "x" + edge) / "apps/org.vorlane.Studio.png"), std::make_pair(size, size));
    }
    // The entry names the theme icon without a folder or extension; the trailing "\n" rules out
    // anything after the name.
    EXPECT_NE(readFile(installed.at("share/applications/org.vorlane.Studio.desktop")).find("Icon=org.vorlane.Studio\n"),
              std::string::npos);
}

} // namespace
} // namespace vorlane::test
