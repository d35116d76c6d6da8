// vorlane-sim renders a project's composition (its rate, duration and layer) unless options say
// otherwise, and names a project's missing layer image.
#include "build_paths.h"
#include "cli_fixture.h"
#include "media/png_file.h"
#include "model/apply_effect.h"
#include "project_file.h"

namespace vorlane::sim {
namespace {

struct Rendered {
    int frames = 0;
    int width = 0;
    int height = 0;
};

// Counts the .png files directly in out and keeps the size of whichever one was read last.
// Directory order is unspecified, so the size check assumes that every frame has one size.
Rendered renderedIn(const fs::path& out)
{
    Rendered r;
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".png") {
            ++r.frames;
            const Layer frame = readLayerPng(entry.path().string());
            r.width = frame.width();
            r.height = frame.height();
        }
    return r;
}

struct CliProjectScene : CliTest {
    // A project of the composition given, its layer image (when named) relative to its folder.
    void saveProjectOf(const std::string& name, const Composition& composition, const std::string& layer = "")
    {
        ProjectScene scene;
        scene.composition = composition;
        // With no layer named, layerPath is left unset, and the project uses the built-in layer.
        if (!layer.empty())
            scene.layerPath = (folder / layer).string();
        Host host(vorlane::test::kModulePath);
        // The project is written from an applied instance of the module loaded by host, with scene
        // attached to it.
        saveProject(*applyEffect(host).instance, (folder / name).string(), &scene);
    }
};

TEST_F(CliProjectScene, RenderTakesTheProjectsCompositionUnlessOptionsSayOtherwise)
{
    fs::create_directories(folder / "images");
    writeLayerPng((folder / "images/plate.png").string(), makeDefaultLayer(20, 10));
    // The expected frame counts below are rate times duration: 10 × 0.5 = 5 here, and 8 × 0.25 = 2
    // for image.json.
    saveProjectOf("built_in.json", Composition{48, 24, 10.0, 0.5, {0, 0, 0}});
    saveProjectOf("image.json", Composition{20, 10, 8.0, 0.25, {0, 0, 0}}, "images/plate.png");
    const struct {
        const char* what;
        std::string arguments;
        Rendered expected;
    } cases[] = {
        {"the built-in layer at the composition's size", "--project built_in.json", {5, 48, 24}},
        {"the project's layer image", "--project image.json", {2, 20, 10}},
        {"options over the project", "--project built_in.json --fps 20 --duration 0.25 --size 16x8", {5, 16, 8}},
        {"another layer over the project's", "--project image.json --layer images/plate.png --fps 4", {1, 20, 10}},
        {"no project: the defaults", "--duration 0.1", {3, 1280, 720}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes into its own folder (out0, out1, …), so frame counts never mix across
        // cases.
        const std::string out = "out" + std::to_string(run++);
        const SimRun result = sim("render " + c.arguments + " --out " + out);
        ASSERT_EQ(result.status, 0) << result.err;
        const Rendered r = renderedIn(folder / out);
        EXPECT_EQ(r.frames, c.expected.frames);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST_F(CliProjectScene, AProjectsMissingLayerImageIsNamed)
{
    writeLayerPng((folder / "plate.png").string(), makeDefaultLayer(20, 10));
    saveProjectOf("image.json", Composition{20, 10, 8.0, 0.25, {0, 0, 0}}, "plate.png");
    // The file is removed only after saving, so the project names a path that no longer exists.
    fs::remove(folder / "plate.png");
    expectInputError("render --project image.json --out out", "plate.png");
}

} // namespace
} // namespace vorlane::sim
