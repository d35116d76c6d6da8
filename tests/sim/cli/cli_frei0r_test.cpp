// frei0r prints a project's filter arguments for ffmpeg, melt and gst-launch-1.0, quoted for the
// shell, and says what of the project the filter cannot reproduce.
#include "cli_fixture.h"

namespace vorlane::sim {
namespace {

TEST_F(CliTest, Frei0rPrintsTheDefaultsForEachProgram)
{
    const SimRun run = sim("frei0r --seed 10");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "ffmpeg:         -vf 'frei0r=vorlane:0.005|1|0.0001|n|0.005|0000ff/100/0 ff0000/100/1'\n"
                       "gst-launch-1.0: frei0r-filter-vorlane frequency=0.005 amplitude=1 seed=0.0001 loop=false "
                       "loop-time=0.005 'gradient=\"0000ff/100/0 ff0000/100/1\"'\n"
                       "melt:           -filter frei0r.vorlane Frequency=0.005 Amplitude=1 Seed=0.0001 Loop=0 "
                       "'Loop time=0.005' 'Gradient=0000ff/100/0 ff0000/100/1'\n");
}

TEST_F(CliTest, Frei0rPrintsOneProgramsArgumentsAlone)
{
    ASSERT_EQ(sim("save p.json --seed 99999").status, 0);
    const SimRun run = sim("frei0r --project p.json --program melt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "-filter frei0r.vorlane Frequency=0.005 Amplitude=1 Seed=0.99999 Loop=0 'Loop time=0.005' "
                       "'Gradient=0000ff/100/0 ff0000/100/1'\n");
    expectInputError("frei0r --program vlc", "--program");
}

// A project can hold what the filter cannot take: a loop longer than 1000 s.
TEST_F(CliTest, Frei0rSaysWhatTheFilterGetsInsteadOfAValueBeyondItsRange)
{
    ASSERT_EQ(sim("save p.json").status, 0);
    nlohmann::json project = nlohmann::json::parse(readFile(folder / "p.json"));
    for (nlohmann::json& param : project["params"]) {
        if (param["name"] == "Loop time (sec)")
            param["value"] = 5000;
    }
    write("changed.json", project.dump());
    const SimRun run = sim("frei0r --project changed.json --program ffmpeg");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Loop time 5000 is more than the filter takes; it gets 1000"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("|n|1|"), std::string::npos) << run.out;
}

} // namespace
} // namespace vorlane::sim
