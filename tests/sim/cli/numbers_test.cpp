// Numbers typed on the command line or written in a script mean what they say: NaN, infinity, times
// the host would clamp and integers that would wrap round are refused with the range that is accepted.
#include "cli/number_options.h"
#include "cli_fixture.h"

namespace vorlane::sim {
namespace {

// 200 s at 1000 fps is 200000 frames, over the limit. A start of 71582.7 with 1 s at 30 fps puts
// the last frame at 71582.7 + 29/30 = 71583.66667 s. 4294967297 wraps to 1 in 32 bits.
TEST_F(CliTest, OptionNumbersOutsideTheirRangeAreRefused)
{
    // Render and save accept seeds up to 100000, while validate takes any unsigned 64-bit seed, so
    // the two ranges are checked separately.
    const struct {
        const char* arguments;
        const char* mentions;
    } cases[] = {
        // Not numbers at all.
        {"render --fps nan", "--fps: must be a number from 0.001 to 1000, not \"nan\""},
        {"render --fps inf", "--fps: must be a number from 0.001 to 1000"},
        {"render --start nan", "--start: must be a number from -71582.788 to 71582.788 seconds"},
        {"render --duration nan", "--duration: must be a number from 0"},
        {"render --duration inf", "--duration: must be a number from 0"},
        {"panel --time nan", "--time: must be a number"},
        // Times the host cannot count.
        {"render --start 80000", "--start: must be a number from -71582.788 to 71582.788 seconds"},
        {"render --start 1e308", "--start"},
        {"render --start 71582.7 --duration 1", "the time range ends at 71583.66667 s, past the latest time the host "
                                                "can count (71582.788 s)"},
        {"render --duration 200 --fps 1000", "more than 100000 frames"},
        {"panel --time 71582.789", "--time: must be a number from -71582.788 to 71582.788 seconds"},
        {"panel --time -71582.789", "--time"},
        // Integers that would wrap round, or be read as something else.
        {"render --size 4294967297x8", "--size: must be WIDTHxHEIGHT with sides from 1 to 16384"},
        {"render --size 8x-8", "--size"},
        {"render --size 8x8x8", "--size"},
        {"render --seed 4294967296", "--seed: must be a whole number from 0 to 100000"},
        {"render --seed 1e3", "--seed"},
        {"save x.json --seed -1", "--seed"},
        {"validate --seed -1", "--seed: must be a whole number from 0 to 18446744073709551615, not \"-1\""},
        {"validate --seed 18446744073709551616", "--seed: must be a whole number from 0 to 18446744073709551615"},
        {"validate --level 0x7", "--level"},
        {"validate --repeat 1001", "--repeat"},
        {"validate --check-timeout 0", "--check-timeout: must be a number from 0.1 to 86400, not \"0\""},
        {"validate --check-timeout inf", "--check-timeout"},
        // Options that contradict each other.
        {"validate --only-level 3 --level 2", "--level excludes --only-level"},
    };
    for (const auto& c : cases)
        expectInputError(c.arguments, c.mentions);
    // No refusal may leave an out folder or x.json behind.
    EXPECT_FALSE(fs::exists(folder / "out"));
    EXPECT_FALSE(fs::exists(folder / "x.json"));
}

// Both ends of the range are accepted exactly as the help prints them. A zero duration at the very
// end still makes one frame, frame_0000.
TEST_F(CliTest, TheHostsWholeTimeRangeIsAcceptedAsTheHelpShowsIt)
{
    EXPECT_NE(sim("panel --help").out.find("[-71582.788 - 71582.788]"), std::string::npos);
    for (const char* time : {"71582.788", "-71582.788"}) {
        const SimRun run = sim(std::string("panel --out p.png --time ") + time);
        EXPECT_EQ(run.status, 0) << time << ": " << run.err;
    }
    const SimRun last = sim("render --size 8x8 --start 71582.788 --duration 0 --out frames");
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_TRUE(fs::exists(folder / "frames/frame_0000.png"));
}

// Each script begins with a valid apply step, so the refusal shows that numbers are checked before
// any step runs. 18446744073709551516 is too large for a signed 64-bit integer.
TEST_F(CliTest, ScriptNumbersOutsideTheirRangeAreRefusedBeforeAnyStep)
{
    const struct {
        const char* step;
        const char* mentions;
    } cases[] = {
        {R"({"do": "click", "x": 18446744073709551516, "y": 0})", "field \"x\" must be a whole number"},
        {R"({"do": "time", "seconds": 1e6})", "field \"seconds\" must be a time the host can count"},
    };
    for (const auto& c : cases) {
        write("numbers.json", std::string(R"({"steps": [{"do": "apply"}, )") + c.step + "]}");
        expectInputError("run numbers.json", c.mentions);
    }
}

// numberText prints the number as typed: 30.0 becomes 30, with no trailing zeros and no exponent,
// and 29.97 stays 29.97 rather than a longer expansion.
TEST(NumberText, ShowsNumbersAsTyped)
{
    const struct {
        double number;
        const char* text;
    } cases[] = {{0.5, "0.5"},
                 {30.0, "30"},
                 {29.97, "29.97"},
                 {0.001, "0.001"},
                 {71582.788, "71582.788"},
                 {-71582.788, "-71582.788"},
                 {1000.0, "1000"}};
    for (const auto& c : cases)
        EXPECT_EQ(cli::numberText(c.number), c.text);
}

} // namespace
} // namespace vorlane::sim
