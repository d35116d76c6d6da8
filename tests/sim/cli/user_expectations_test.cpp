// What a user of a command-line tool expects: folders made for outputs, their own files left alone,
// progress while it works, --version, "-" for standard input, typos named rather than ignored.
#include "cli_fixture.h"

#include "build_paths.h"
#include "media/png_file.h"
#include <cstdlib>

namespace vorlane::sim {
namespace {

// Every command name must appear in the error for a missing or unknown command.
const char* const kCommands[] = {"demo", "about", "describe", "render", "save", "run", "validate", "panel"};

// The report lies two folders deep in folders that do not exist yet, so validate must create both.
TEST_F(CliTest, ValidateMakesTheFolderOfItsJunitReport)
{
    const SimRun run = sim("validate --only-level 1 --junit new/deeper/v.xml");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(readFile(folder / "new/deeper/v.xml").find("<testsuite name=\"vorlane-sim validate\""),
              std::string::npos);
}

// A text file given as --module fails level 1 with status 1, a failed check rather than input
// error 2, and the JUnit report repeats the message.
TEST_F(CliTest, ValidateOfAFileThatIsNoModuleFailsLevelOne)
{
    write("notes.txt", "a text file, not a module\n");
    const SimRun run = sim("--module notes.txt validate --junit v.xml");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("FAIL  1  description parses"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("notes.txt is not an ELF module"), std::string::npos) << run.out;
    // No line containing "  2  " means level 2 was not reported at all.
    EXPECT_EQ(run.out.find("  2  "), std::string::npos) << "later levels need a module that loads\n" << run.out;
    const std::string junit = readFile(folder / "v.xml");
    EXPECT_NE(junit.find("<failure message=\"notes.txt is not an ELF module\""), std::string::npos) << junit;
}

// Names with four or more digits have the shape demo gives its frames, so 0099 and 12345 are
// cleared. frame_12, frame_ and other names stay. With no frame_0003, demo wrote only 0000 to
// 0002.
TEST_F(CliTest, DemoRemovesOnlyTheFramesItNumbered)
{
    fs::create_directories(folder / "demo/frames");
    for (const char* name :
         {"frame_final_edit.png", "frame_0099.png", "frame_12345.png", "frame_.png", "frame_12.png", "notes.txt"})
        write(std::string("demo/frames/") + name, "kept?");
    const SimRun run = sim("demo --size 32x18 --duration 0.1 --out demo");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* kept :
         {"frame_final_edit.png", "frame_.png", "frame_12.png", "notes.txt", "frame_0000.png", "frame_0002.png"})
        EXPECT_TRUE(fs::exists(folder / "demo/frames" / kept)) << kept;
    for (const char* removed : {"frame_0099.png", "frame_12345.png", "frame_0003.png"})
        EXPECT_FALSE(fs::exists(folder / "demo/frames" / removed)) << removed;
}

// The folder name holds percent signs that a format string or an ffmpeg image pattern would
// expand; the videos must still land at that literal path.
TEST_F(CliTest, DemoShowsProgressOnATerminalAndHandlesPercentSignsInItsFolder)
{
    // `script` gives the program a terminal, where progress is shown.
    const std::string command = "cd '" + folder.string() + "' && script -qec \"'" + vorlane::test::kSimPath +
                                "' demo --size 32x18 --duration 0.2 --out 'a%d%%b'\" /dev/null > terminal.txt";
    // std::system returns the exit status of script; the captured terminal output is shown if it
    // fails.
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(folder / "terminal.txt");
    const std::string terminal = readFile(folder / "terminal.txt");
    EXPECT_NE(terminal.find("Rendering ["), std::string::npos) << terminal;
    // Without ffmpeg only the rendering progress can be checked, so the rest of the test is
    // skipped.
    if (terminal.find("ffmpeg is not installed") != std::string::npos)
        GTEST_SKIP() << "no ffmpeg: no videos to make";
    EXPECT_NE(terminal.find("Making videos [########################################] 3/3"), std::string::npos)
        << terminal;
    for (const char* video : {"a%d%%b/demo.mp4", "a%d%%b/demo.gif"}) {
        EXPECT_NE(terminal.find(video), std::string::npos) << terminal;
        EXPECT_GT(fs::file_size(folder / video), 0u) << video;
    }
}

// With --layer the picture's own size is used, so a given --size is refused; for demo, a malformed
// --size is reported by its form.
TEST_F(CliTest, SizeIsRefusedWithALayer)
{
    writeLayerPng((folder / "layer.png").string(), makeDefaultLayer(8, 8));
    expectInputError("render --layer layer.png --size 16x16", "--layer excludes --size");
    expectInputError("demo --layer layer.png --size garbage", "--size: must be WIDTHxHEIGHT");
}

// An empty argument list lists the commands as well.
TEST_F(CliTest, AMissingOrUnknownCommandIsNamedWithTheCommands)
{
    const struct {
        const char* arguments;
        const char* mentions;
    } cases[] = {{"jump", "unknown command \"jump\"; the commands are "},
                 {"--module x.so jump --fast", "unknown command \"jump\""},
                 {"", "A subcommand is required; the commands are "}};
    for (const auto& c : cases) {
        const SimRun run = sim(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.arguments << "\n" << run.err;
        for (const char* command : kCommands)
            EXPECT_NE(run.err.find(command), std::string::npos) << c.arguments << ": " << command;
    }
}

TEST_F(CliTest, VersionPrintsTheProjectsVersion)
{
    const SimRun run = sim("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("vorlane-sim ") + VORLANE_VERSION + "\n");
}

// The second argument to sim is the file fed as standard input when a path is "-".
TEST_F(CliTest, ADashReadsScriptsAndProjectsFromStandardInput)
{
    ASSERT_EQ(sim("save project.json --seed 5").status, 0);
    write("script.json", R"({"steps": [{"do": "apply"}, {"do": "set", "index": 3, "value": 9}]})");

    const SimRun script = sim("run -", "script.json");
    EXPECT_EQ(script.status, 0) << script.err;
    // Two steps give two output lines.
    EXPECT_EQ(lines(script.out).size(), 2u) << script.out;

    const SimRun copy = sim("save copy.json --project -", "project.json");
    EXPECT_EQ(copy.status, 0) << copy.err;
    // A project read from standard input and saved again must match the original byte for byte.
    EXPECT_EQ(readFile(folder / "copy.json"), readFile(folder / "project.json"));

    const SimRun render = sim("render --project - --size 8x8 --duration 0 --out frames", "project.json");
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_TRUE(fs::exists(folder / "frames/frame_0000.png"));

    // Standard input can be read only once, so two dashes in one command are refused.
    expectInputError("run - --project -", "cannot both be read from standard input");

    // The JSON is left unclosed, and the message names standard input where a path would be.
    write("broken.json", "{\"steps\": [");
    const SimRun broken = sim("run -", "broken.json");
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.err.find("standard input: the script is not valid JSON"), std::string::npos) << broken.err;
}

TEST_F(CliTest, MisspeltCallsSuitesAndProjectFieldsAreRefusedByName)
{
    ASSERT_EQ(sim("save project.json").status, 0);
    nlohmann::json project = nlohmann::json::parse(readFile(folder / "project.json"));
    // A field the saved project does not have, which this host must refuse by name instead of
    // ignoring.
    project["colour_space"] = "linear";
    write("newer.json", project.dump());

    const struct {
        const char* arguments;
        const char* script;
        const char* mentions;
    } cases[] = {
        {"run faults.json", R"({"steps": [{"do": "fail", "call": "PF Handle Suite/host_new_handel", "code": 4}]})",
         "names no host call that can be made to fail: \"PF Handle Suite/host_new_handel\""},
        {"run faults.json", R"({"steps": [{"do": "refuse", "suite": "PF Iterate 8 Suite", "version": 1}]})",
         "names no suite the host has: \"PF Iterate 8 Suite\""},
        {"render --project newer.json --size 8x8", nullptr, "has a field this host does not know: \"colour_space\""},
    };
    for (const auto& c : cases) {
        // Cases without a script use their arguments alone.
        if (c.script != nullptr)
            write("faults.json", c.script);
        expectInputError(c.arguments, c.mentions);
    }
}

} // namespace
} // namespace vorlane::sim
