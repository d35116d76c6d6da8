// A layer image that cannot be used is refused in a sentence that names the file and says what is
// wrong with it, in a person's words rather than the PNG library's.
#include "media/png_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vorlane::sim::test {
namespace {

TEST(PngFile, AFileThatCannotBeALayerIsRefusedSayingWhy)
{
    vorlane::test::TempFolder folder("png_file");
    std::string good;
    {
        const std::vector<uint8_t> bytes = encodeLayerPng(makeDefaultLayer(16, 9));
        good.assign(bytes.begin(), bytes.end());
    }
    const struct {
        const char* name;
        std::string bytes; // the file's bytes; none is written for "missing.png"
        const char* said;
    } cases[] = {
        {"missing.png", "", "missing.png cannot be read (No such file or directory)"},
        {"project.json", "{\"format\": \"vorlane-project\"}", "project.json is not a PNG image"},
        {"short.png", "\x89PN", "short.png is not a PNG image"},
        {"header.png", good.substr(0, 20), "header.png is a damaged PNG image: its header cannot be read"},
        {"cut.png", good.substr(0, good.size() - 30), "cut.png is a damaged PNG image: its pixels cannot be read"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.name).string();
        if (!c.bytes.empty())
            std::ofstream(path, std::ios::binary) << c.bytes;
        try {
            readLayerPng(path);
            ADD_FAILURE() << c.name << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), folder.path().string() + "/" + c.said) << c.name;
        }
    }
    // The same file whole is read.
    std::ofstream(folder / "good.png", std::ios::binary) << good;
    EXPECT_TRUE(readLayerPng((folder / "good.png").string()).samePixels(makeDefaultLayer(16, 9)));
}

} // namespace
} // namespace vorlane::sim::test
