// vorlane-sim as a user runs it: each command through the built program, its output, its files and
// its exit status.
#include "build_paths.h"
#include "cli_fixture.h"
#include "media/png_file.h"

#include <algorithm>
#include <iterator>

namespace vorlane::sim {
namespace {

TEST_F(CliTest, AboutPrintsTheEffectsText)
{
    const SimRun run = sim("about");
    EXPECT_EQ(run.status, 0);
    // The comparison is exact: a carriage return separates the name from the description, and the
    // output ends with a newline.
    EXPECT_EQ(run.out, "Vorlane v1.2.1\rRestrict Wiggle to only colors you like.\n");
}

TEST_F(CliTest, DescribeReadsTheDescriptionWithoutLoading)
{
    const SimRun run = sim("describe");
    EXPECT_EQ(run.status, 0);
    // Each expected line is found by substring, so the label padding must match exactly, while the
    // order of the lines does not matter.
    for (const char* expected : {"name:           Vorlane", "category:       Quendal", "match name:     QND Vorlane",
                                 "entry point:    EntryPointFunc", "effect version: 593410 (1.2.1, stage 3, build 2)",
                                 "global flags:   0x04008000"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
}

TEST_F(CliTest, ScriptedEditReportsEveryStep)
{
    // The script is copied into the test folder, so the control.png and frame.png it writes land
    // there and are checked at the end.
    fs::copy_file(fs::path(vorlane::test::kTestDataDir) / "scripts/edit.json", folder / "edit.json");
    const SimRun run = sim("run edit.json");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto steps = lines(run.out);
    // The fixture script has 16 steps, and each prints one JSON line whose step field is its
    // index.
    ASSERT_EQ(steps.size(), 16u) << run.out;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i]["step"], i);
        EXPECT_EQ(steps[i]["result"], 0) << steps[i].dump();
        EXPECT_FALSE(steps[i].contains("error")) << steps[i].dump();
    }
    EXPECT_EQ(steps[0]["do"], "apply");

    const struct {
        size_t step;
        int evtOutFlags;
        int sendDrag;
        int grabbed;
    } events[] = {{2, 1, 1, -1}, {3, 1, 1, 0}, {4, 4, 1, 0}, {5, 4, 1, 0}, {7, 1, 0, 0}};
    for (const auto& e : events) {
        SCOPED_TRACE(steps[e.step].dump());
        EXPECT_EQ(steps[e.step]["evt_out_flags"], e.evtOutFlags);
        EXPECT_EQ(steps[e.step]["send_drag"], e.sendDrag);
        EXPECT_EQ(steps[e.step]["grabbed"], e.grabbed);
    }
    EXPECT_EQ(steps[8]["set_cursor"], 23);
    EXPECT_EQ(steps[9]["evt_out_flags"], 1);
    EXPECT_EQ(steps[11]["colour"].size(), 4u);
    EXPECT_EQ(steps[12]["sequence_data"], "564c0200020e0900");

    const nlohmann::json& params = steps[15]["params"];
    // The dump of the final step lists 105 parameters.
    ASSERT_EQ(params.size(), 105u);
    EXPECT_EQ(params[2]["value"], 42);
    EXPECT_EQ(params[7]["name"], "Color Gradient");
    EXPECT_EQ(params[7]["value"], 3);
    EXPECT_EQ(params[8]["value"], nlohmann::json({255, 0, 255, 0})) << "the picked colour on the dragged stop";
    EXPECT_EQ(params[10]["value"], 58.0 / 378.0);
    EXPECT_EQ(params[13]["value"], 188.0 / 378.0);
    EXPECT_EQ(params[16]["value"], 1.0);
    EXPECT_EQ(params[6]["expression"]["enabled"], true);
    EXPECT_TRUE(params[6]["hidden"].get<bool>());
    EXPECT_EQ(params[6]["type"], "color");
    EXPECT_EQ(params[104]["id"], 5);
    EXPECT_TRUE(steps[15]["sequence_data"].is_null());

    // Both pictures are written by steps of the script itself, at the sizes checked here.
    const RgbPicture control = readPicturePng((folder / "control.png").string());
    EXPECT_EQ(control.width, 400);
    EXPECT_EQ(control.height, 100);
    const Layer frame = readLayerPng((folder / "frame.png").string());
    EXPECT_EQ(frame.width(), 32);
    EXPECT_EQ(frame.height(), 18);
}

TEST_F(CliTest, MalformedScriptsAreRefusedBeforeAnyStepRuns)
{
    const struct {
        const char* script;
        const char* mentions;
    } cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"steps": [{"do": "apply"}, {"do": "wave"}]})", "step 1"},
        {R"({"steps": [{"do": "apply"}, {"do": "set", "index": 300, "value": 1}]})", "\"index\""},
        {R"({"steps": [{"do": "apply"}, {"do": "click", "y": 2}]})", "\"x\""},
        {R"({"steps": [{"do": "render", "out": "../../escape.png"}]})", "\"out\""},
    };
    for (const auto& c : cases) {
        write("bad.json", c.script);
        const SimRun run = sim("run bad.json");
        // Status 2 with empty standard output shows that the whole script is checked before step 0
        // runs. Even the valid apply at the start of each case never executes.
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_TRUE(run.out.empty()) << c.script << " ran: " << run.out;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    }
    // A script file that does not exist gets the same status 2.
    const SimRun missing = sim("run nowhere.json");
    EXPECT_EQ(missing.status, 2);
}

TEST_F(CliTest, AFailingStepDoesNotStopTheScript)
{
    // The first render comes before any apply, so it fails with an error naming apply. The later
    // steps still run after it.
    write("faults.json", R"({"layer": {"width": 8, "height": 8}, "steps": [
        {"do": "render"}, {"do": "apply"}, {"do": "refuse", "suite": "PF Iterate8 Suite", "version": 1},
        {"do": "render"}, {"do": "set", "index": 2, "value": true}, {"do": "about"}]})");
    const SimRun run = sim("run faults.json");
    // Status 1 rather than 2: the script was valid and ran, but some of its steps failed.
    EXPECT_EQ(run.status, 1) << run.err;
    const auto steps = lines(run.out);
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_NE(steps[0]["error"].get<std::string>().find("apply"), std::string::npos);
    EXPECT_EQ(steps[3]["result"], 516);
    EXPECT_TRUE(steps[4].contains("error"));
    // The about step at the end still runs after the earlier failures. Its message carries no
    // trailing newline.
    EXPECT_EQ(steps[5]["message"], "Vorlane v1.2.1\rRestrict Wiggle to only colors you like.");
}

// 0 only when every step was carried out and the effect answered 0; a step that fails says so in
// its line, and one that could not be carried out has no result beside its error.
TEST_F(CliTest, RunExitsWithOneWhenAnyStepFailed)
{
    // A plain file sits where --out-dir expects a folder, so only the render in the last case
    // fails.
    write("taken", "a file where --out-dir wants a folder");
    const struct {
        const char* steps;
        const char* options;
        int status;
        // The index of the first step expected to fail. That step and every one after it must
        // fail, and none before it.
        size_t failingStep;
    } cases[] = {
        {R"({"do": "apply"}, {"do": "render"}, {"do": "dump"})", "", 0, 0},
        {R"({"do": "render"}, {"do": "dump"})", "", 1, 0},
        {R"({"do": "refuse", "suite": "PF Handle Suite", "version": 2}, {"do": "apply"}, {"do": "render"})", "", 1, 1},
        {R"({"do": "fail", "call": "add_param", "nth": 3, "code": -1}, {"do": "apply"}, {"do": "render"})", "", 1, 1},
        {R"({"do": "apply"}, {"do": "render", "out": "frame.png"})", "--out-dir taken", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        write("steps.json", std::string(R"({"layer": {"width": 8, "height": 8}, "steps": [)") + c.steps + "]}");
        const SimRun run = sim(std::string("run steps.json ") + c.options);
        EXPECT_EQ(run.status, c.status) << run.err;
        const auto steps = lines(run.out);
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(steps[i].dump());
            // A step that could not be carried out has an error and no result at all.
            if (steps[i].contains("error"))
                EXPECT_TRUE(steps[i]["result"].is_null());
            // Both an error and a nonzero result from the effect count as failure.
            const bool failed = steps[i].contains("error") || steps[i]["result"] != 0;
            EXPECT_EQ(failed, c.status != 0 && i >= c.failingStep);
        }
    }
}

TEST_F(CliTest, SavingAfterSetdownSaysThereIsNothingToSave)
{
    write("setdown.json", R"({"steps": [{"do": "apply"}, {"do": "setdown"}]})");
    const SimRun run = sim("run setdown.json --save saved.json");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nothing to save: the instance was set down and has no sequence data"), std::string::npos)
        << run.err;
    // Nothing is written when there is nothing to save.
    EXPECT_FALSE(fs::exists(folder / "saved.json"));
}

TEST_F(CliTest, ProjectsRoundTripThroughTheCommands)
{
    ASSERT_EQ(sim("save first.json --seed 99").status, 0);
    write("touch.json", R"({"steps": [{"do": "set", "index": 1, "value": 2.5}]})");
    ASSERT_EQ(sim("run touch.json --project first.json --save second.json").status, 0);
    ASSERT_EQ(sim("save third.json --project second.json").status, 0);
    // Loading second.json and saving it again without changes must reproduce it byte for byte.
    EXPECT_EQ(readFile(folder / "second.json"), readFile(folder / "third.json"));
    EXPECT_NE(readFile(folder / "first.json"), readFile(folder / "second.json"));
    EXPECT_NE(readFile(folder / "second.json").find("\"value\": 2.5"), std::string::npos);

    // Cutting the file to 200 bytes leaves truncated JSON.
    write("damaged.json", readFile(folder / "first.json").substr(0, 200));
    const SimRun damaged = sim("render --project damaged.json --duration 0.1");
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find("not a usable project file"), std::string::npos) << damaged.err;
    // The project is refused before the render makes its output folder.
    EXPECT_FALSE(fs::exists(folder / "out"));
}

TEST_F(CliTest, RenderWritesFramesWithAlpha)
{
    const SimRun run = sim("render --size 40x20 --duration 0.2 --fps 10 --seed 3 --out frames");
    ASSERT_EQ(run.status, 0) << run.err;
    const Layer first = readLayerPng((folder / "frames/frame_0000.png").string());
    EXPECT_TRUE(fs::exists(folder / "frames/frame_0001.png"));
    // 0.2 s at 10 fps gives exactly two frames, numbered 0000 and 0001.
    EXPECT_FALSE(fs::exists(folder / "frames/frame_0002.png"));
    EXPECT_EQ(first.at(0, 0).alpha, 0);
    // (0, 0) is a corner and (20, 10) the centre of the 40x20 frame: the corner is transparent and
    // the centre opaque.
    EXPECT_EQ(first.at(20, 10).alpha, 255);
}

TEST_F(CliTest, FailingExpressionsAreTurnedOffSaidOnceAndSavedAsTheyWere)
{
    ASSERT_EQ(sim("save plain.json").status, 0);
    nlohmann::json project = nlohmann::json::parse(readFile(folder / "plain.json"));
    const struct {
        const char* name;
        const char* text;
    } failing[] = {{"Frequency", "while (true) {}"}, {"Amplitude", "for (;;) {}"}, {"Seed", "}{"}};
    for (size_t i = 0; i < std::size(failing); ++i)
        project["params"][i]["expression"] = {{"text", failing[i].text}, {"enabled", true}};
    write("failing.json", project.dump());
    // Each failing expression is said to be turned off in one message.
    const auto saidOnce = [&](const std::vector<std::string>& messages) {
        for (size_t i = 0; i < std::size(failing); ++i) {
            // Messages number parameters from 1, so index i is reported as i + 1.
            const std::string turnedOff =
                "parameter " + std::to_string(i + 1) + " \"" + failing[i].name + "\" turned off";
            // Exactly one message each, though the render covers several frames and the script
            // runs two renders.
            EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                    [&](const std::string& m) { return m.find(turnedOff) != std::string::npos; }),
                      1)
                << failing[i].name << " in " << ::testing::PrintToString(messages);
        }
    };

    const SimRun render = sim("render --project failing.json --size 16x16 --fps 10 --duration 0.5 --out frames");
    ASSERT_EQ(render.status, 0) << render.err;
    // 0.5 s at 10 fps gives frames 0000 to 0004: the render still completes with the expressions
    // turned off.
    EXPECT_TRUE(fs::exists(folder / "frames/frame_0004.png"));
    std::vector<std::string> lines;
    std::istringstream err(render.err);
    for (std::string line; std::getline(err, line);)
        lines.push_back(line);
    saidOnce(lines);

    write("renders.json", R"({"steps": [{"do": "render"}, {"do": "render"}]})");
    const SimRun run = sim("run renders.json --project failing.json --save saved.json");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> warnings;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        for (const auto& warning : nlohmann::json::parse(line).value("warnings", nlohmann::json::array()))
            warnings.push_back(warning.get<std::string>());
    saidOnce(warnings);
    const nlohmann::json saved = nlohmann::json::parse(readFile(folder / "saved.json"));
    // The saved project keeps each expression as loaded, text and enabled flag alike, not as
    // turned off.
    for (size_t i = 0; i < std::size(failing); ++i)
        EXPECT_EQ(saved["params"][i]["expression"], project["params"][i]["expression"]) << failing[i].name;
}

TEST_F(CliTest, UsageErrorsExitWithTwoAndAHint)
{
    // In order: an unknown option, an unknown command, no command, a zero width and an oversized
    // width.
    for (const char* arguments : {"render --colour red", "jump", "", "render --size 0x10", "render --size 99999x2"}) {
        const SimRun run = sim(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
    }
    // The usage error points the user to --help.
    EXPECT_NE(sim("render --colour red").err.find("--help"), std::string::npos);
    const SimRun help = sim("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"demo", "render", "run", "save", "panel", "validate", "about", "describe"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    // Each command has its own help, which includes an example.
    EXPECT_NE(sim("run --help").out.find("Example"), std::string::npos);
}

TEST_F(CliTest, DemoMakesEveryFileItLists)
{
    fs::create_directory(folder / "demo");
    // A file the user already has in the output folder must survive the demo unchanged (checked
    // near the end).
    write("demo/demo-palette.png", "the user's own file");
    const SimRun run = sim("demo --duration 1 --out demo");
    ASSERT_EQ(run.status, 0) << run.err;
    // One second of demo gives frames 0000 through 0029, and no frame 0030 (checked below).
    for (const char* file : {"frames/frame_0000.png", "frames/frame_0029.png", "timeline.png", "panel.png"}) {
        EXPECT_TRUE(fs::exists(folder / "demo" / file)) << file;
        // The output lists each file's folder, such as demo/frames. For a top-level file
        // parent_path is empty, so only demo/ is searched for.
        EXPECT_NE(run.out.find(std::string("demo/") + fs::path(file).parent_path().string()), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(folder / "demo/frames/frame_0030.png"));

    // The frames are filled with colours of the default blue-to-red gradient: no green.
    const Layer frame = readLayerPng((folder / "demo/frames/frame_0015.png").string());
    // (640, 360) is the centre of the 1280x720 frame.
    const PF_Pixel centre = frame.at(640, 360);
    EXPECT_EQ(centre.alpha, 255);
    EXPECT_EQ(centre.green, 0);
    // With no green, a gradient colour from blue to red is taken to carry nearly full strength
    // across red and blue together.
    EXPECT_GE(centre.red + centre.blue, 250);

    const RgbPicture timeline = readPicturePng((folder / "demo/timeline.png").string());
    EXPECT_EQ(timeline.width, 1280);
    const RgbPicture panel = readPicturePng((folder / "demo/panel.png").string());
    EXPECT_EQ(panel.width, 440);
    EXPECT_EQ(panel.height, 260);
    // The control area's bar runs from blue on the left to red on the right.
    const uint8_t* left = panel.pixel(20 + 14, 140 + 40);
    const uint8_t* right = panel.pixel(20 + 386, 140 + 40);
    EXPECT_GT(left[2], 200);
    EXPECT_LT(left[0], 40);
    EXPECT_GT(right[0], 200);
    EXPECT_LT(right[2], 40);

    // The video and GIF are checked only when the output lists demo.mp4; otherwise their absence
    // is accepted.
    if (run.out.find("demo.mp4") != std::string::npos) {
        EXPECT_GT(fs::file_size(folder / "demo/demo.mp4"), 1000u);
        EXPECT_GT(fs::file_size(folder / "demo/demo.gif"), 1000u);
    }
    EXPECT_EQ(readFile(folder / "demo/demo-palette.png"), "the user's own file");
    EXPECT_FALSE(temporaryFilesLeft(folder));
}

TEST_F(CliTest, ValidateReportsEveryCheckAndExitsZeroWhenAllPass)
{
    const SimRun run = sim("validate --level 3 --junit report.xml");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("PASS  1  description parses"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" passed, 0 failed"), std::string::npos);
    // The JUnit report is written to the file given by --junit.
    EXPECT_NE(readFile(folder / "report.xml").find("<testsuite name=\"vorlane-sim validate\""), std::string::npos);
}

// A module that never returns from a command: the check that sends it is stopped at the limit and fails naming
// the command, in the text and the JUnit report, and the run ends with the others' results. The
// limit leaves the other checks (a tenth of a second each here) room on a machine busy with the
// tests beside this one: 3 s once stopped one of them on a fresh machine.
TEST_F(CliTest, ValidateStopsACheckTheModuleHangsInAndFails)
{
    // hang_in_command.so is a module that never returns from a command.
    const std::string module = std::string(vorlane::test::kStandInDir) + "/hang_in_command.so";
    // --only-level 3 runs just the level-3 checks, each with an 8 s limit.
    const SimRun run = sim("--module '" + module + "' validate --only-level 3 --check-timeout 8 --junit report.xml");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("FAIL  3  out of order: commands the effect does not handle"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("hung: still running after "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(the limit is 8.0 s, --check-timeout), in Get external dependencies"), std::string::npos)
        << run.out;
    // The hung check fails alone, and the other eight checks still run and pass.
    EXPECT_NE(run.out.find("8 passed, 1 failed"), std::string::npos) << run.out;
    const std::string junit = readFile(folder / "report.xml");
    EXPECT_NE(junit.find("failures=\"1\""), std::string::npos) << junit;
    // The report says the hung check was stopped together with its process group.
    EXPECT_NE(junit.find("in Get external dependencies; stopped with its process group"), std::string::npos) << junit;
}

} // namespace
} // namespace vorlane::sim
