// The Debian package as CPack builds it (`make deb`): what it holds and what it asks the system for.
#include "build_paths.h"
#include "process_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vorlane::test {
namespace {

namespace fs = std::filesystem;

// The package the test run built (DebianPackage.IsBuiltByCPack, before these cases).
class DebianPackage : public testing::Test {
protected:
    // Runs once, before every case of the suite. It keeps the path of a .deb found in
    // test-package; if several are there, the one the directory iteration reaches last is kept. A
    // missing folder or file leaves package empty.
    static void SetUpTestSuite()
    {
        const fs::path folder = fs::path(kBuildDir) / "test-package";
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().extension() == ".deb")
                    package = entry.path();
    }
    // An ASSERT in SetUp ends the case before its body runs, so each case fails with this message
    // instead of calling dpkg-deb on an empty path.
    void SetUp() override { ASSERT_FALSE(package.empty()) << "no package in test-package/: was it built?"; }
    // The single quotes keep the package path one shell word. With "-f" and a field, dpkg-deb
    // prints that control field's value and a newline, which is why exact matches end in "\n";
    // "-c" lists the archive's contents.
    static std::string dpkgDeb(const std::string& option, const std::string& field = "")
    {
        return runShell("dpkg-deb " + option + " '" + package.string() + "' " + field).output;
    }

    // Static, so it is set once by SetUpTestSuite and read by every case.
    static inline fs::path package;
};

TEST_F(DebianPackage, IsNamedForItsVersionAndArchitecture)
{
    // Debian's name_version_architecture form, with the architecture fixed to amd64.
    EXPECT_EQ(package.filename().string(), std::string("vorlane_") + VORLANE_VERSION + "_amd64.deb");
    EXPECT_EQ(dpkgDeb("-f", "Package"), "vorlane\n");
    EXPECT_NE(dpkgDeb("-f", "Description").find("gradient"), std::string::npos);
}

TEST_F(DebianPackage, HoldsTheProgramsTheModuleTheFilterAndTheirDesktopFiles)
{
    const std::string contents = dpkgDeb("-c");
    // Each listing line ends with a path, so appending "\n" makes the match end at the file's own
    // name rather than at a longer name that starts with it.
    for (const char* file :
         {"./usr/bin/vorlane-sim", "./usr/bin/vorlane-studio", "./usr/lib/vorlane/Vorlane.so",
          "./usr/lib/frei0r-1/vorlane.so", "./usr/share/applications/org.vorlane.Studio.desktop",
          "./usr/share/metainfo/org.vorlane.Studio.metainfo.xml", "./usr/share/mime/packages/vorlane.xml",
          "./usr/share/icons/hicolor/scalable/apps/org.vorlane.Studio.svg", "./usr/share/man/man1/vorlane-sim.1.gz",
          "./usr/share/man/man1/vorlane-studio.1.gz", "./usr/share/doc/vorlane/copyright",
          "./usr/share/doc/vorlane/changelog.gz"})
        EXPECT_NE(contents.find(std::string(file) + "\n"), std::string::npos) << file;
}

TEST_F(DebianPackage, DependsOnTheSystemsLibrariesInsteadOfCopyingThem)
{
    const std::string depends = dpkgDeb("-f", "Depends");
    // A substring search: it checks that each library is named, not any version constraint on it.
    for (const char* library : {"libc6", "libstdc++6", "libpng16-16", "libfreetype6", "libjpeg62-turbo", "libx11-6"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    // No shared library of another project rides along.
    const std::string contents = dpkgDeb("-c");
    // Catches any versioned shared object name, such as libpng16.so.16, anywhere in the listing.
    EXPECT_EQ(contents.find(".so."), std::string::npos) << contents;
    // Exactly ffmpeg and nothing else is recommended.
    EXPECT_EQ(dpkgDeb("-f", "Recommends"), "ffmpeg\n");
}

} // namespace
} // namespace vorlane::test
