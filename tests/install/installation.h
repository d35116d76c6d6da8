// Vorlane installed as a user or a package installs it: `cmake --install` from the build folder with
// the prefix /usr, staged under a temporary DESTDIR that goes with the test.
#pragma once

#include "temp_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vorlane::test {

class Installation {
public:
    Installation();

    // The staged root (DESTDIR) and a path under the prefix, e.g. at("bin/vorlane-sim").
    const std::filesystem::path& root() const { return folder.path(); }
    std::filesystem::path at(const std::string& underPrefix) const;
    // Every file the installation wrote, as its manifest names them (without the staged root), and
    // where each one is under the root; the manifest as cmake wrote it.
    const std::vector<std::string>& files() const { return files_; }
    const std::string& manifest() const { return manifest_; }
    std::filesystem::path staged(const std::string& file) const { return root().string() + file; }

private:
    TempFolder folder;
    std::vector<std::string> files_;
    std::string manifest_;
};

} // namespace vorlane::test
