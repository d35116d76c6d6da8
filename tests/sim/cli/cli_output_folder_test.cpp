// The files a script writes stay under --out-dir on the resolved path: no link inside the folder
// lets a write land outside it.
#include "cli_fixture.h"
#include "media/png_file.h"

namespace vorlane::sim {
namespace {

TEST_F(CliTest, ScriptOutputsNeverLandOutsideTheOutputFolder)
{
    fs::create_directories(folder / "od/inside");
    fs::create_directories(folder / "outside");
    write("outside/victim.png", "victim");
    // od/link resolves to outside/, a sibling of od, so any write through it would land outside
    // the output folder.
    fs::create_directory_symlink("../outside", folder / "od/link");
    // inner_link points back inside od, yet its case below is still refused: any link on the path
    // is rejected, not only one that leaves the folder.
    fs::create_directory_symlink("inside", folder / "od/inner_link");
    // A file link to victim.png: writing through it would replace the victim's contents, so the
    // step must refuse rather than follow it.
    fs::create_symlink("../outside/victim.png", folder / "od/file_link.png");
    // The link is one level down. From od/inside, ../../outside reaches outside/, so a check of
    // only the first path component would miss it.
    fs::create_symlink("../../outside", folder / "od/inside/deeper_link");

    // A refused case has written == nullptr, and its mentions text must appear in the error. A
    // successful case has an empty mentions and names the file it expects under od/.
    const struct {
        const char* step;
        const char* mentions; // in the step's error; empty when it succeeds
        const char* written;  // under od/ when it succeeds
    } cases[] = {
        {R"({"do": "render", "out": "link/escaped.png"})", "\"link\" is a link", nullptr},
        {R"({"do": "draw", "out": "link/escaped.png"})", "\"link\" is a link", nullptr},
        {R"({"do": "render", "out": "inside/deeper_link/escaped.png"})", "\"deeper_link\" is a link", nullptr},
        {R"({"do": "render", "out": "inner_link/frame.png"})", "\"inner_link\" is a link", nullptr},
        {R"({"do": "render", "out": "file_link.png"})", "file_link.png: it is a symbolic link", nullptr},
        {R"({"do": "render", "out": "new/folders/frame.png"})", "", "new/folders/frame.png"},
        {R"({"do": "draw", "out": "./inside//control.png"})", "", "inside/control.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // The apply step comes first so that the step under test runs on an applied instance. The
        // 16x8 layer keeps each render small.
        write("script.json",
              std::string(R"({"layer": {"width": 16, "height": 8}, "steps": [{"do": "apply"}, )") + c.step + "]}");
        const SimRun run = sim("run script.json --out-dir od");
        const auto steps = lines(run.out);
        // One JSON line per step: steps[0] is the apply and steps[1] is the case's step.
        ASSERT_EQ(steps.size(), 2u) << run.out << run.err;
        if (c.written == nullptr) {
            ASSERT_TRUE(steps[1].contains("error")) << steps[1].dump();
            EXPECT_NE(steps[1]["error"].get<std::string>().find(c.mentions), std::string::npos) << steps[1].dump();
        } else {
            EXPECT_FALSE(steps[1].contains("error")) << steps[1].dump();
            // The read throws if the file is missing or is not a PNG. This case's
            // ./inside//control.png must normalise to inside/control.png.
            EXPECT_NO_THROW(readPicturePng((folder / "od" / c.written).string()));
        }
    }
    // After every case, outside/ still holds only the untouched victim file.
    EXPECT_EQ(readFile(folder / "outside/victim.png"), "victim");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "outside"), fs::directory_iterator()), 1);
    // The inner_link case must not have written through the link into od/inside.
    EXPECT_FALSE(fs::exists(folder / "od/inside/frame.png"));
    // A refused write must leave the link in place and not replace it with a regular file.
    EXPECT_TRUE(fs::is_symlink(folder / "od/file_link.png")) << "the link is left as it was";
}

} // namespace
} // namespace vorlane::sim
