// Every host call of About, Global setup and the sequence commands made to fail in turn: the
// command gives its code, nothing crashes, no handle leaks and every suite is released.
#include "sim_fixture.h"

#include <functional>
#include <map>

namespace vorlane::sim::test {
namespace {

// Each scenario expects the effect's own PF_Err codes, so a command passes only when it does not
// hand this injected code back.
constexpr long kInjected = 7777;

// A scenario is one command under test plus the codes it must give when a chosen host call fails.
struct Scenario {
    const char* name;
    // Brings the host to the point of the command (not recorded).
    std::function<void(Host&, Instance&)> prepare;
    // Only this call's host traffic is logged, counted and made to fail.
    std::function<CommandOutcome(Host&, Instance&)> command;
    // Expected code when the nth call of a name fails; 0 where the effect carries on.
    std::map<std::pair<std::string, int>, PF_Err> expected;
};

// This is the fixed flattened record fed to Sequence resetup; its bytes are used as they stand.
const std::vector<uint8_t> kFlatRecord = {0x56, 0x4C, 0x02, 0x00, 0x02, 0x0E, 0x09, 0x00};

// These names must match HostCall::name exactly as the host logs it, since both the expectations
// and failCall look calls up by it.
const std::string kAcquire = "SPBasicSuite/AcquireSuite";
const std::string kRelease = "SPBasicSuite/ReleaseSuite";
const std::string kNew = "PF Handle Suite/host_new_handle";
const std::string kLock = "PF Handle Suite/host_lock_handle";
const std::string kSize = "PF Handle Suite/host_get_handle_size";

// Any failable call missing from a scenario's map is expected to give PF_Err_NONE. Entries that
// expect PF_Err_NONE, such as About's sprintf or resetup's first lock, are still listed so that
// the test checks the call really happens.
std::vector<Scenario> scenarios()
{
    const auto nothing = [](Host&, Instance&) {};
    // Flatten and setdown need an existing record, so sequenceSetup runs first.
    const auto withRecord = [](Host&, Instance& i) { i.sequenceSetup(); };
    return {
        {"About",
         nothing,
         [](Host& h, Instance&) { return h.about(); },
         {{{kAcquire, 1}, PF_Err_BAD_CALLBACK_PARAM}, {{"PF ANSI Suite/sprintf", 1}, PF_Err_NONE}}},
        {"Global setup",
         [](Host& h, Instance&) { h.globalSetdown(); },
         [](Host& h, Instance&) { return h.globalSetup(); },
         {{{kAcquire, 1}, PF_Err_BAD_CALLBACK_PARAM},
          {{kNew, 1}, PF_Err_INTERNAL_STRUCT_DAMAGED},
          {{kLock, 1}, PF_Err_INTERNAL_STRUCT_DAMAGED}}},
        {"Sequence setup",
         nothing,
         [](Host&, Instance& i) { return i.sequenceSetup(); },
         {{{kAcquire, 1}, PF_Err_BAD_CALLBACK_PARAM},
          {{kNew, 1}, PF_Err_INTERNAL_STRUCT_DAMAGED},
          {{kLock, 1}, PF_Err_INTERNAL_STRUCT_DAMAGED}}},
        {"Sequence resetup",
         nothing,
         [](Host&, Instance& i) { return i.sequenceResetup(kFlatRecord); },
         {{{kAcquire, 1}, PF_Err_BAD_CALLBACK_PARAM},
          {{kLock, 1}, PF_Err_NONE},
          {{kSize, 1}, PF_Err_NONE},
          {{kNew, 1}, PF_Err_INTERNAL_STRUCT_DAMAGED},
          {{kLock, 2}, PF_Err_INTERNAL_STRUCT_DAMAGED}}},
        {"Sequence flatten",
         withRecord,
         [](Host&, Instance& i) {
             // The flattened output is discarded; only the returned code is checked.
             std::optional<std::vector<uint8_t>> flat;
             return i.sequenceFlatten(flat);
         },
         {{{kAcquire, 1}, PF_Err_BAD_CALLBACK_PARAM},
          {{kLock, 1}, PF_Err_INTERNAL_STRUCT_DAMAGED},
          {{kSize, 1}, PF_Err_INTERNAL_STRUCT_DAMAGED},
          {{kNew, 1}, PF_Err_INTERNAL_STRUCT_DAMAGED},
          {{kLock, 2}, PF_Err_INTERNAL_STRUCT_DAMAGED}}},
        {"Sequence setdown",
         withRecord,
         [](Host&, Instance& i) { return i.sequenceSetdown(); },
         {{{kAcquire, 1}, PF_Err_BAD_CALLBACK_PARAM}, {{kLock, 1}, PF_Err_NONE}}},
    };
}

// A host with global setup done and one declared instance, ready for the scenario.
struct Stage {
    std::unique_ptr<Host> host = loadHost();
    Instance* instance;
    // The steps run in order: global setup, add the instance, set up its parameters, run the
    // scenario's prepare, then clear the log. Clearing last means occurrence numbers start at the
    // command itself. Global setup's prepare undoes the setup done here, so the command starts
    // from no global data.
    Stage(const Scenario& scenario)
    {
        host->globalSetup();
        instance = &host->addInstance();
        instance->paramsSetup();
        scenario.prepare(*host, *instance);
        host->log().clear();
    }
};

// The failable calls the scenario makes, each with its occurrence number.
std::vector<std::pair<std::string, int>> failableCalls(const Scenario& scenario)
{
    // This dry run injects no fault and only records which failable calls the command makes.
    Stage stage(scenario);
    scenario.command(*stage.host, *stage.instance);
    std::map<std::string, int> seen;
    std::vector<std::pair<std::string, int>> calls;
    for (const HostCall& call : stage.host->log().calls())
        if (call.failable) // calls that return nothing cannot fail
            calls.emplace_back(call.name, ++seen[call.name]);
    return calls;
}

TEST(FaultInjection, EveryFailingCallGivesItsCodeAndLeavesNothingBehind)
{
    for (const Scenario& scenario : scenarios()) {
        const auto calls = failableCalls(scenario);
        // Every expected key must occur in the dry run; otherwise a stale expectation would never
        // be exercised.
        for (const auto& [key, code] : scenario.expected)
            EXPECT_NE(std::find(calls.begin(), calls.end(), key), calls.end())
                << scenario.name << " never calls " << key.first << " #" << key.second;
        // Each injected failure gets a fresh Stage, so no fault or leftover state carries into the
        // next run.
        for (const auto& [name, nth] : calls) {
            SCOPED_TRACE(std::string(scenario.name) + ": " + name + " #" + std::to_string(nth));
            Stage stage(scenario);
            stage.host->faults().failCall(name, nth, kInjected);
            const CommandOutcome outcome = scenario.command(*stage.host, *stage.instance);
            const auto expected = scenario.expected.find({name, nth});
            // A key absent from the map means the effect must carry on and return PF_Err_NONE.
            const PF_Err expectedCode = expected != scenario.expected.end() ? expected->second : PF_Err_NONE;
            EXPECT_EQ(outcome.code, expectedCode);
            expectCleanShutdown(*stage.host);
        }
    }
}

TEST(FaultInjection, SequenceSetupFailuresExplainThemselves)
{
    // Each failing call has its own message for sequence setup.
    const struct {
        std::string call;
        std::string message;
    } cases[] = {
        {kNew, "Error! Sequence Setup Error.No Seq Data Allocated"},
        {kLock, "Error! Sequence Setup Error.Seq Data failed to Lock!"},
    };
    for (const auto& c : cases) {
        auto host = loadHost();
        host->globalSetup();
        Instance& instance = host->addInstance();
        instance.paramsSetup();
        host->faults().failCall(c.call, 1, kInjected);
        const CommandOutcome outcome = instance.sequenceSetup();
        EXPECT_EQ(outcome.code, PF_Err_INTERNAL_STRUCT_DAMAGED);
        EXPECT_EQ(outcome.message, c.message);
        // The outcome must carry these messages with no output flag set.
        EXPECT_EQ(outcome.outFlags, 0) << "no output flag goes with these messages";
        expectCleanShutdown(*host);
    }
}

} // namespace
} // namespace vorlane::sim::test
