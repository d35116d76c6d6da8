// The list of calls that scripts may make fail names exactly the calls the host lets fail: a whole
// session's calls are on it when they can fail and off it when they cannot.
#include "assembly/host.h"
#include "build_paths.h"
#include "model/host_call.h"
#include "scenarios.h"

#include <gtest/gtest.h>

#include <set>

namespace vorlane::sim {
namespace {

TEST(HostCallNames, EveryCallOfASessionIsListedExactlyWhenItCanFail)
{
    Host host(vorlane::test::kModulePath);
    host.globalSetup();
    runWholeSession(host);
    std::set<std::string> seen;
    for (const HostCall& call : host.log().calls())
        if (seen.insert(call.name).second)
            EXPECT_EQ(isFailableHostCall(call.name), call.failable) << call.name;
    // The session reaches setup, suites, drawing and rendering.
    for (const char* reached : {"add_param", "SPBasicSuite/AcquireSuite", "DRAWBOT Surface Suite/DrawImage",
                                "PF Iterate8 Suite/iterate", "PF Handle Suite/host_dispose_handle"})
        EXPECT_EQ(seen.count(reached), 1u) << reached;
}

} // namespace
} // namespace vorlane::sim
