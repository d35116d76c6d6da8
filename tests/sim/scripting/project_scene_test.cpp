// A project's scene: the composition, the layer image and the view, saved in the second format and
// read back; projects of the first format open with the defaults; a damaged scene is refused by
// name.
#include "project_file.h"
#include "read_file.h"
#include "sim_fixture.h"
#include "temp_folder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

namespace vorlane::sim::test {
namespace {

using vorlane::test::readFile;

// A folder per test and a helper naming files in it, as in the project file tests.
struct ProjectSceneTest : ::testing::Test {
    vorlane::test::TempFolder folder{"vorlane_project_scene_test"};
    std::string path(const std::string& name) const { return (folder / name).string(); }

    // A scene whose values differ from the defaults in ways the tests can see: its fps is 25 where
    // the default saves 30, and its background bytes 0x10, 0x80, 0xff are saved as "#1080ff".
    static ProjectScene someScene()
    {
        ProjectScene scene;
        scene.composition = Composition{640, 360, 25.0, 3.5, {0x10, 0x80, 0xff}};
        scene.view = ProjectView{1.25, std::pair<int, int>{5, 40}, 2.0};
        return scene;
    }
};

TEST_F(ProjectSceneTest, TheSceneIsSavedAndOpensAgainWithTheLayerPathFromTheProjectsFolder)
{
    // The layer's folder is made beside the project's so its path can be written relative to the
    // project.
    std::filesystem::create_directories(folder / "shots" / "images");
    ProjectScene scene = someScene();
    scene.layerPath = (folder / "shots" / "images" / "plate.png").string();
    auto host = loadHost();
    // Passing a scene makes the save write the second format with the scene in it.
    saveProject(applyOk(*host), path("shots/a.json"), &scene);
    const nlohmann::json saved = nlohmann::json::parse(readFile(path("shots/a.json")));
    EXPECT_EQ(saved["format_version"], 2);
    // Written relative to shots, the project's folder, so moving the two together keeps the link.
    EXPECT_EQ(saved["layer"]["path"], "images/plate.png"); // moves with the project
    EXPECT_EQ(saved["composition"]["background"], "#1080ff");

    // Starts default; opening fills it from the file.
    ProjectScene opened;
    auto again = loadHost();
    Instance& reopened = openProject(*again, path("shots/a.json"), &opened);
    EXPECT_EQ(opened.composition, scene.composition);
    EXPECT_EQ(opened.view, scene.view);
    // Compared as paths rather than strings, element by element, since the opened path is rebuilt
    // from the relative one.
    EXPECT_EQ(std::filesystem::path(opened.layerPath), std::filesystem::path(scene.layerPath));

    // Saved into another folder, the path is written from there.
    std::filesystem::create_directories(folder / "elsewhere");
    // The opened scene is saved again from another folder, so the relative path must be worked out
    // afresh.
    saveProject(reopened, path("elsewhere/b.json"), &opened);
    // From elsewhere, up one folder and down into shots reaches the same file.
    EXPECT_EQ(nlohmann::json::parse(readFile(path("elsewhere/b.json")))["layer"]["path"], "../shots/images/plate.png");
}

TEST_F(ProjectSceneTest, AProjectOfTheFirstFormatOpensWithTheDefaultsAndSavesTheScene)
{
    auto host = loadHost();
    // Without a scene the save writes the first format.
    const std::string first = projectJson(applyOk(*host));
    ASSERT_EQ(nlohmann::json::parse(first)["format_version"], 1);
    // Starts from non-default values so the checks below show that opening a first-format project
    // resets them rather than leaving them as they were.
    ProjectScene opened = someScene();
    auto again = loadHost();
    Instance& instance = openProjectText(*again, first, &opened);
    EXPECT_EQ(opened.composition, Composition());
    EXPECT_EQ(opened.view, ProjectView());
    EXPECT_TRUE(opened.layerPath.empty());
    // Saving with the scene writes the second format with the defaults filled in; the parameters
    // stay as the first-format file had them.
    const nlohmann::json resaved = nlohmann::json::parse(projectJson(instance, &opened));
    EXPECT_EQ(resaved["format_version"], 2);
    // 30 is the default fps, unlike someScene's 25.
    EXPECT_EQ(resaved["composition"]["fps"], 30);
    EXPECT_TRUE(resaved["layer"]["path"].is_null());
    EXPECT_EQ(resaved["params"], nlohmann::json::parse(first)["params"]);
}

TEST_F(ProjectSceneTest, ADamagedSceneIsRefusedByName)
{
    auto host = loadHost();
    const ProjectScene scene = someScene();
    // The good file here holds a scene, so the cases can damage its composition, layer and view.
    const nlohmann::json good = nlohmann::json::parse(projectJson(applyOk(*host), &scene));
    host->removeInstance(*host->instances().front());
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* mentions;
    } cases[] = {
        {"no composition", [](auto& j) { j.erase("composition"); }, "the file has no \"composition\""},
        {"a scene in the first format", [](auto& j) { j["format_version"] = 1; },
         "has a field this host does not know: \"composition\""},
        {"a third format", [](auto& j) { j["format_version"] = 3; }, "format_version 3"},
        {"zero width", [](auto& j) { j["composition"]["width"] = 0; }, "\"width\" must be a whole number"},
        {"fractional height", [](auto& j) { j["composition"]["height"] = 10.5; }, "\"height\" must be a whole number"},
        {"too many pixels", [](auto& j) { j["composition"]["width"] = 16384, j["composition"]["height"] = 16384; },
         "larger than"},
        {"no frame rate", [](auto& j) { j["composition"]["fps"] = 0; }, "\"fps\" must be a number"},
        {"a text duration", [](auto& j) { j["composition"]["duration"] = "5"; }, "\"duration\" must be a number"},
        {"a named background", [](auto& j) { j["composition"]["background"] = "black"; }, "#rrggbb"},
        {"an unknown composition field", [](auto& j) { j["composition"]["pixel_aspect"] = 1; }, "\"pixel_aspect\""},
        {"an empty layer path", [](auto& j) { j["layer"]["path"] = ""; }, "\"path\" must be null or a file's path"},
        {"a time past the end", [](auto& j) { j["view"]["time"] = 99; }, "\"time\" must be a number"},
        {"a work area backwards",
         [](auto& j) {
             // Its first number exceeds its second, reversing the span.
             j["view"]["work_area"] = {40, 5};
         },
         "\"work_area\""},
        {"a work area past the end",
         [](auto& j) {
             // The end, 500, lies past the composition's end.
             j["view"]["work_area"] = {0, 500};
         },
         "\"work_area\""},
        {"a negative zoom", [](auto& j) { j["view"]["zoom"] = -1; }, "\"zoom\""},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy.
        nlohmann::json edited = good;
        c.edit(edited);
        try {
            openProjectText(*host, edited.dump());
            ADD_FAILURE() << c.what << ": opened";
        } catch (const ProjectError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << c.what << ": " << error.what();
        }
        // A refused scene, like a refused project, leaves no instance.
        EXPECT_TRUE(host->instances().empty()) << c.what;
    }
    expectCleanShutdown(*host);
}

} // namespace
} // namespace vorlane::sim::test
