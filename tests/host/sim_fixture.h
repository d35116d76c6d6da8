// Helpers shared by the tests that drive the effect through the simulated host.
#pragma once

#include "application.h"
#include "host.h"
#include "instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vorlane::sim::test {

inline std::unique_ptr<Host> loadHost()
{
    return std::make_unique<Host>(VORLANE_MODULE_PATH);
}

inline size_t countCalls(const std::vector<HostCall>& calls, const std::string& name)
{
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const HostCall& c) { return c.name == name; }));
}

inline std::vector<std::string> callNames(const std::vector<HostCall>& calls)
{
    std::vector<std::string> names;
    for (const HostCall& call : calls)
        names.push_back(call.name);
    return names;
}

// Applies the effect and checks that every step succeeded.
inline Instance& applyOk(Host& host)
{
    const ApplyResult applied = applyEffect(host);
    EXPECT_EQ(applied.failure(), nullptr) << (applied.failure() ? applied.failure()->step : "");
    return *applied.instance;
}

inline std::vector<uint8_t> sequenceBytes(Instance& instance)
{
    return instance.host().handles().bytes(instance.sequenceData());
}

inline uint16_t sequenceFlags(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= 4 ? static_cast<uint16_t>(bytes[2] | bytes[3] << 8) : 0xFFFF;
}

// The host saw no breach and, after shutting down, holds no live handle.
inline void expectCleanShutdown(Host& host)
{
    host.shutdown();
    EXPECT_EQ(host.handles().liveCount(), 0u);
    const auto breaches = host.breaches();
    EXPECT_TRUE(breaches.empty()) << breaches.front().message;
}

} // namespace vorlane::sim::test
