/*
 * Stages a real installation for one test: `cmake --install` with prefix /usr writes into a
 * DESTDIR inside this object's temporary folder. cmake's install manifest is then kept whole and
 * split into one installed path per line, for the tests that check what was written or later
 * removed.
 */
#include "installation.h"

#include "build_paths.h"
#include "process_runner.h"
#include "read_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace vorlane::test {

// Only DESTDIR and a bare PATH go to cmake, so nothing else from the test's environment steers the
// install. Any nonzero status throws, which fails whichever test constructs the Installation.
Installation::Installation() : folder("installation")
{
    const ProgramResult installed = runProgram({kCMakeCommand, "--install", kBuildDir, "--prefix", "/usr"},
                                               {"DESTDIR=" + root().string(), "PATH=/usr/bin:/bin"}, 120s);
    if (installed.status != 0)
        throw std::runtime_error("cmake --install failed:\n" + installed.output);
    manifest_ = readFile(std::filesystem::path(kBuildDir) / "install_manifest.txt");
    std::istringstream manifest(manifest_);
    for (std::string line; std::getline(manifest, line);)
        if (!line.empty())
            files_.emplace_back(line);
}

std::filesystem::path Installation::at(const std::string& underPrefix) const
{
    return root() / "usr" / underPrefix;
}

} // namespace vorlane::test
