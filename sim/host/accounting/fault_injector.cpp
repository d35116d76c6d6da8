/*
 * Holds failure rules keyed by call name and a set of refused suite versions, both under one
 * mutex. onCall counts down every rule for a name and fires those that reach zero.
 */
#include "accounting/fault_injector.h"

namespace vorlane::sim {

void FaultInjector::failCall(const std::string& name, int nth, long code)
{
    std::lock_guard<std::mutex> lock(mutex);
    // nth 3 stores 2, so two calls pass and the third fails; an nth of 0 or less fails the next
    // call.
    rules.emplace(name, Rule{nth > 0 ? nth - 1 : 0, code});
}

void FaultInjector::refuseSuite(const std::string& name, long version)
{
    std::lock_guard<std::mutex> lock(mutex);
    refused.emplace(name, version);
}

void FaultInjector::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    rules.clear();
    refused.clear();
}

std::optional<long> FaultInjector::onCall(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::optional<long> failure;
    auto [first, last] = rules.equal_range(name);
    for (auto it = first; it != last;) {
        if (it->second.remaining == 0) {
            // When several rules fire on one call, the first in insertion order gives the code,
            // and all of them are removed.
            if (!failure)
                failure = it->second.code;
            it = rules.erase(it);
        } else {
            --it->second.remaining;
            ++it;
        }
    }
    return failure;
}

bool FaultInjector::isRefused(const std::string& name, long version) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return refused.count({name, version}) != 0;
}

} // namespace vorlane::sim
