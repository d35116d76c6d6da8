// Every way the effect can break the host's rules is reported with its kind, whether the host sees
// it at the call itself or when the command ends with something still held.
#include "aegp_suites.h"
#include "sim_fixture.h"

#include <functional>

namespace vorlane::sim::test {
namespace {

// Acquires the named suite through the host's registry, expects a zero return, and gives back the
// table cast to the suite type. The acquisition stays held: a caller that never releases it leaves
// a suite held at the end of the next command, which the second case below relies on.
template <typename Suite>
const Suite& suite(Host& host, const char* name, long version)
{
    const void* table = nullptr;
    EXPECT_EQ(host.suites().acquire(name, version, &table), 0) << name;
    return *static_cast<const Suite*>(table);
}

// The suite's table, acquired and released again, so that the acquisition itself breaks nothing.
template <typename Suite>
const Suite& borrowed(Host& host, const char* name, long version)
{
    // Releasing right after acquiring keeps the host's count for this suite balanced, so the only
    // breach a case sees comes from the call it makes through the table.
    const Suite& table = suite<Suite>(host, name, version);
    host.suites().release(name, version);
    return table;
}

// Each case gets a fresh host and a freshly applied instance, and must leave exactly one breach of
// its expected kind with a non-empty message.
TEST(BreachKinds, EachBreachIsReportedWithItsKind)
{
    const struct {
        const char* what;
        std::function<void(Host&, Instance&)> breach;
        BreachKind kind;
    } cases[] = {
        {"a suite released without being acquired",
         [](Host& host, Instance&) { host.suites().release(kPFANSISuite, kPFANSISuiteVersion); }, BreachKind::Suite},
        {"a suite still held when a command ends",
         [](Host& host, Instance&) {
             // The table is acquired and never released; nothing is reported yet, because the host
             // sees the held suite only when a command ends.
             suite<PF_ANSISuite1>(host, kPFANSISuite, kPFANSISuiteVersion);
             // Running the About command ends a command, and its end reports the suite still held.
             host.about();
         },
         BreachKind::Suite},
        {"a handle disposed twice",
         [](Host& host, Instance&) {
             // Four bytes is an arbitrary size; only the second dispose below is the breach.
             const PF_Handle handle = host.handles().allocate(4);
             host.handles().dispose(handle);
             host.handles().dispose(handle);
         },
         BreachKind::Handle},
        {"a parameter checked in without a check-out",
         [](Host& host, Instance& instance) {
             PF_InData in = host.makeInData(&instance);
             PF_ParamDef def{};
             // The zeroed definition was never checked out, so checking it in is the breach.
             in.inter.checkin_param(in.effect_ref, &def);
         },
         BreachKind::CheckOut},
        {"a parameter still checked out when a command ends",
         [](Host& host, Instance& instance) {
             PF_InData in = host.makeInData(&instance);
             PF_ParamDef def{};
             // Checks out parameter 1 at time 0 with a time step of 1, and never checks it back
             // in.
             in.inter.checkout_param(in.effect_ref, 1, 0, 1, kTimeScale, &def);
             host.about();
         },
         BreachKind::CheckOut},
        {"an undo group ended without being started",
         [](Host& host, Instance&) {
             // No undo group was started on this host, so ending one is the breach.
             borrowed<AEGP_UtilitySuite3>(host, kAEGPUtilitySuite, kAEGPUtilitySuiteVersion3).AEGP_EndUndoGroup();
         },
         BreachKind::UndoGroup},
        {"an undo group still open when a command ends",
         [](Host& host, Instance&) {
             // The group is opened and left open; the About command's end reports it.
             borrowed<AEGP_UtilitySuite3>(host, kAEGPUtilitySuite, kAEGPUtilitySuiteVersion3)
                 .AEGP_StartUndoGroup("edit");
             host.about();
         },
         BreachKind::UndoGroup},
        {"a stream disposed that is not live",
         [](Host& host, Instance&) {
             // A local's address is no stream handle the host handed out, so disposing of it
             // counts as an AEGP reference breach.
             int notAStream = 0;
             borrowed<AEGP_StreamSuite7>(host, kAEGPStreamSuite, kAEGPStreamSuiteVersion7)
                 .AEGP_DisposeStream(reinterpret_cast<AEGP_StreamRefH>(&notAStream));
         },
         BreachKind::AegpReference},
        {"an effect reference still held when a command ends",
         [](Host& host, Instance& instance) {
             // The new effect reference is never disposed, so it is still held when the About
             // command ends.
             AEGP_EffectRefH effect = nullptr;
             borrowed<AEGP_PFInterfaceSuite1>(host, kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1)
                 .AEGP_GetNewEffectForEffect(0, instance.effectRef(), &effect);
             host.about();
         },
         BreachKind::AegpReference},
    };
    for (const auto& c : cases) {
        // A new host per case keeps breaches from one case from being counted in the next.
        auto host = loadHost();
        Instance& instance = applyOk(*host);
        // Applying the effect must itself breach nothing, so the one breach counted below comes
        // from the case alone.
        ASSERT_TRUE(host->breaches().empty()) << c.what;
        c.breach(*host, instance);
        const auto breaches = host->breaches();
        // Exactly one: an extra breach would mean the setup or the borrowed acquisition broke a
        // rule as well.
        ASSERT_EQ(breaches.size(), 1u) << c.what;
        EXPECT_EQ(breaches.front().kind, c.kind) << c.what << ": " << breaches.front().message;
        EXPECT_FALSE(breaches.front().message.empty()) << c.what;
    }
}

} // namespace
} // namespace vorlane::sim::test
