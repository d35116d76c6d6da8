// Command dispatch, About and Global setup.
#include "sim_fixture.h"

#include "pf_event.h"

#include <cstring>

namespace vorlane::sim::test {
namespace {

// Sends a command at module level with records the test can look at afterwards.
struct RawCommand {
    PF_InData in;
    PF_OutData out;
    CommandOutcome outcome;
};

// Builds an input record from the host and optionally clears its basic suite pointer. It fills the
// output record with a fixed byte pattern, then sends the command with extra as the event record
// and no parameter, output or layer arguments. The input, output and outcome are returned together
// so a test can inspect what the effect wrote.
RawCommand sendRaw(Host& host, PF_Cmd cmd, void* extra = nullptr, bool withBasicSuite = true)
{
    RawCommand raw{host.makeInData(nullptr), {}, {}};
    if (!withBasicSuite)
        raw.in.pica_basicP = nullptr;
    // The 0xA5 fill is used instead of zeros so that a zero written by the effect still shows up;
    // untouched() rebuilds the same pattern to compare against.
    std::memset(&raw.out, 0xA5, sizeof raw.out);
    raw.outcome = host.send(cmd, nullptr, raw.in, raw.out, nullptr, nullptr, extra);
    return raw;
}

// Only meaningful for a record prepared by sendRaw: the whole struct is compared byte for byte, so
// any single changed byte, padding included, makes this false.
bool untouched(const PF_OutData& out)
{
    PF_OutData fresh;
    std::memset(&fresh, 0xA5, sizeof fresh);
    return std::memcmp(&fresh, &out, sizeof out) == 0;
}

TEST(EntryPoint, CommandsWithoutAHandlerReturnZeroAndTouchNothing)
{
    auto host = loadHost();
    // Each listed selector must return PF_Err_NONE and leave every byte of the output record at
    // the fill pattern.
    for (PF_Cmd cmd : {2, 9, 10, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 40, 1000}) {
        const RawCommand raw = sendRaw(*host, cmd);
        EXPECT_EQ(raw.outcome.code, PF_Err_NONE) << "selector " << cmd;
        EXPECT_TRUE(untouched(raw.out)) << "selector " << cmd;
    }
    // An empty log shows that none of these selectors made any host call.
    EXPECT_EQ(host->log().size(), 0u);
}

TEST(EntryPoint, EventsForOtherParametersAreIgnored)
{
    auto host = loadHost();
    // None of these indexes, including 0, a negative one and 105, is the parameter 8 that the
    // gesture tests drive, so each event must fall through untouched.
    for (A_long index : {0, 1, 7, 9, 105, -1}) {
        PF_EventExtra extra{};
        extra.e_type = PF_Event_DRAW;
        extra.effect_win.index = index;
        const RawCommand raw = sendRaw(*host, PF_Cmd_EVENT, &extra);
        EXPECT_EQ(raw.outcome.code, PF_Err_NONE);
        // evt_out_flags starts at zero from the value-initialised record and must stay there.
        EXPECT_EQ(extra.evt_out_flags, 0);
        EXPECT_TRUE(untouched(raw.out));
    }
    EXPECT_EQ(host->log().size(), 0u);
}

TEST(EntryPoint, AboutWritesNameVersionAndDescription)
{
    auto host = loadHost();
    const CommandOutcome about = host->about();
    EXPECT_EQ(about.code, PF_Err_NONE);
    // A carriage return separates the name-and-version part from the description in the expected
    // text.
    EXPECT_EQ(about.message, "Vorlane v1.2.1\rRestrict Wiggle to only colors you like.");
    expectCleanShutdown(*host);
}

TEST(EntryPoint, AboutWithoutTheAnsiSuiteFailsWithoutAMessage)
{
    auto host = loadHost();
    host->faults().refuseSuite("PF ANSI Suite", 1);
    const RawCommand raw = sendRaw(*host, PF_Cmd_ABOUT);
    EXPECT_EQ(raw.outcome.code, PF_Err_BAD_CALLBACK_PARAM);
    // return_msg must still hold the fill byte everywhere, so the failure leaves no partial
    // message behind.
    EXPECT_EQ(std::memcmp(raw.out.return_msg, std::string(sizeof raw.out.return_msg, '\xA5').data(),
                          sizeof raw.out.return_msg),
              0);
}

TEST(EntryPoint, GlobalSetupReportsVersionFlagsAndGlobalData)
{
    auto host = loadHost();
    const CommandOutcome setup = host->globalSetup();
    EXPECT_EQ(setup.code, PF_Err_NONE);
    EXPECT_EQ(setup.version, 593410u);
    EXPECT_EQ(setup.outFlags, 0x04008000);
    EXPECT_EQ(setup.outFlags2, 0);
    // Global setup must leave exactly one live handle, which the next lines treat as the global
    // data.
    ASSERT_EQ(host->handles().liveCount(), 1u);
    const PF_Handle global = host->handles().liveHandles().front();
    EXPECT_EQ(host->handles().size(global), 16u);
    EXPECT_EQ(host->handles().lockCount(global), 1) << "global data stays locked";
    const auto bytes = host->handles().bytes(global);
    // Only the bytes from offset 8 to the end are required to be zero; the first 8 are not
    // checked.
    EXPECT_TRUE(std::all_of(bytes.begin() + 8, bytes.end(), [](uint8_t b) { return b == 0; }));
    expectCleanShutdown(*host);
}

TEST(EntryPoint, GlobalSetupWithoutBasicSuiteSetsVersionButNotFlags)
{
    auto host = loadHost();
    // Without the basic suite, my_version is still written, but out_flags keep the fill pattern
    // and no handle is allocated.
    const RawCommand raw = sendRaw(*host, PF_Cmd_GLOBAL_SETUP, nullptr, false);
    EXPECT_EQ(raw.outcome.code, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(raw.out.my_version, 593410u);
    PF_OutData fresh;
    std::memset(&fresh, 0xA5, sizeof fresh);
    EXPECT_EQ(raw.out.out_flags, fresh.out_flags);
    EXPECT_EQ(host->handles().liveCount(), 0u);
}

TEST(EntryPoint, EveryHandlerButParametersSetupNeedsTheBasicSuite)
{
    auto host = loadHost();
    // PF_Cmd_PARAMS_SETUP is the one handler left out of this list; every listed command must fail
    // the same way.
    for (PF_Cmd cmd : {PF_Cmd_ABOUT, PF_Cmd_GLOBAL_SETUP, PF_Cmd_GLOBAL_SETDOWN, PF_Cmd_SEQUENCE_SETUP,
                       PF_Cmd_SEQUENCE_RESETUP, PF_Cmd_SEQUENCE_FLATTEN, PF_Cmd_SEQUENCE_SETDOWN}) {
        const RawCommand raw = sendRaw(*host, cmd, nullptr, false);
        EXPECT_EQ(raw.outcome.code, PF_Err_BAD_CALLBACK_PARAM) << commandName(cmd);
    }
    // No failed command in the loop may leave a handle behind.
    EXPECT_EQ(host->handles().liveCount(), 0u);
}

TEST(EntryPoint, GlobalSetdownDisposesTheGlobalData)
{
    auto host = loadHost();
    host->globalSetup();
    EXPECT_EQ(host->globalSetdown().code, PF_Err_NONE);
    EXPECT_EQ(host->handles().liveCount(), 0u);
    // After setup and setdown, exactly one handle has been disposed.
    EXPECT_EQ(countCalls(host->log().calls(), "PF Handle Suite/host_dispose_handle"), 1u);
    // With no global data there is nothing to dispose.
    EXPECT_EQ(sendRaw(*host, PF_Cmd_GLOBAL_SETDOWN).outcome.code, PF_Err_NONE);
    // The count stays at 1, so the second setdown disposed nothing.
    EXPECT_EQ(countCalls(host->log().calls(), "PF Handle Suite/host_dispose_handle"), 1u);
    EXPECT_TRUE(host->problems().empty());
}

} // namespace
} // namespace vorlane::sim::test
