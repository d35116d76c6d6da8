// The studio refuses what it cannot open before any window shows: usage errors and damaged projects
// end with status 2, a missing display with 1, each with a message that says why.
#include "build_paths.h"
#include "named_pipe.h"
#include "temp_folder.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace vorlane::studio::test {
namespace {

// SetUp writes a cut-off project file and places named pipes at a project, a layer and a module
// path, so each kind of opener meets a path it has to refuse.
class StudioCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The JSON stops after its first key, so it cannot be parsed.
        std::ofstream(folder / "damaged.json") << "{\"format\": ";
        for (const char* pipe : {"pipe.json", "pipe.png", "pipe.so"})
            pipes.push_back(std::make_unique<vorlane::test::NamedPipe>(folder / pipe));
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    vorlane::test::TempFolder folder{"vorlane_studio_cli"};
    // Pipes where files are expected: never waited on.
    std::vector<std::unique_ptr<vorlane::test::NamedPipe>> pipes;
};

TEST_F(StudioCommandLineTest, WhatCannotBeOpenedEndsTheProgramWithAReason)
{
    // A display is running for these cases, so each failure comes from the arguments and not from
    // a missing display; windowGone then confirms that no window appeared.
    XSession session(folder.path().string());
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, 2, "vorlane-studio: The following argument was not expected: --bogus"},
        {{path("missing.json")}, 2, "File does not exist"},
        {{path("damaged.json")}, 2, "vorlane-studio: not a usable project file"},
        {{"--layer", path("damaged.json")}, 2, "damaged.json is not a PNG image"},
        {{"--module", path("damaged.json")}, 2, "is not an ELF module"},
        {{path("pipe.json")}, 2, "pipe.json is a pipe, not a file"},
        {{"--layer", path("pipe.png")}, 2, "pipe.png is a pipe, not a file"},
        {{"--module", path("pipe.so")}, 2, "pipe.so is a pipe, not a file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{vorlane::test::kStudioPath};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // Each case must end with status 2 inside the 20 s limit.
        const ProgramResult done = runProgram(argv, session.environment(), 20s);
        EXPECT_EQ(done.status, c.status) << c.arguments.front() << ": " << done.output;
        EXPECT_NE(done.output.find(c.message), std::string::npos) << done.output;
        EXPECT_TRUE(session.windowGone("Vorlane Studio")) << c.arguments.front();
    }
}

TEST_F(StudioCommandLineTest, WithoutADisplayTheStudioSaysSoAndEnds)
{
    // The environment is copied without DISPLAY, then given ":199", a display the test starts no
    // server for, so the studio must end with status 1.
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0)
            environment.emplace_back(*e);
    environment.push_back("DISPLAY=:199");
    const ProgramResult done =
        runProgram({vorlane::test::kStudioPath, "--module", vorlane::test::kModulePath}, environment, 20s);
    EXPECT_EQ(done.status, 1) << done.output;
    EXPECT_NE(done.output.find("vorlane-studio: no X display to open the window on (DISPLAY is \":199\")"),
              std::string::npos)
        << done.output;
}

} // namespace
} // namespace vorlane::studio::test
