/*
 * Hands out suite tables by name and version through a basic suite whose free functions reach the
 * registry of HostCore::current(), not a stored pointer. add fills the tables; acquire first
 * applies any injected fault, then any refusal, then looks the suite up, counting each success.
 * release takes one count back and reports a breach for a release with nothing to match it.
 * outstanding lists what is still held. One mutex guards both maps, and the breach report and log
 * records are made outside it.
 */
#include "model/suite_registry.h"

#include "accounting/host_functions.h"
#include "model/host_core.h"

#include <climits>
#include <cstring>

namespace vorlane::sim {

namespace {

// A four-character code returned for null arguments, refused or unknown suites, and releases
// without a matching acquisition.
constexpr SPErr kSuiteNotFound = 'S' << 24 | '!' << 16 | 'F' << 8 | 'd';
constexpr SPErr kUnsupported = 1;

// A null name or out pointer fails here, before any host is looked up.
SPErr acquireSuite(const char* name, A_long version, const void** suite)
{
    if (name == nullptr || suite == nullptr)
        return kSuiteNotFound;
    return HostCore::current().suites().acquire(name, version, suite);
}

SPErr releaseSuite(const char* name, A_long version)
{
    if (name == nullptr)
        return kSuiteNotFound;
    return HostCore::current().suites().release(name, version);
}

// Null on either side compares unequal, even when both are null.
A_Boolean isEqual(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// The block functions and undefined only return kUnsupported; their arguments are ignored.
SPErr allocateBlock(size_t, void**)
{
    return kUnsupported;
}

SPErr freeBlock(void*)
{
    return kUnsupported;
}

SPErr reallocateBlock(void*, size_t, void**)
{
    return kUnsupported;
}

SPErr undefined()
{
    return kUnsupported;
}

} // namespace

// Aggregate initialisation, so this order must follow the field order of SPBasicSuite.
SuiteRegistry::SuiteRegistry()
    : basic{acquireSuite, releaseSuite, isEqual, allocateBlock, freeBlock, reallocateBlock, undefined}
{
}

void SuiteRegistry::add(const std::string& name, long version, const void* table)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Adding the same name and version again replaces the table and leaves its acquisition count
    // alone.
    tables[{name, version}] = table;
}

std::vector<long> SuiteRegistry::versionsOf(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<long> versions;
    // The map orders keys by name, then version, so this starts at the name's lowest version and
    // stops at the next name: with ("A",1), ("A",3) and ("B",1) held, versionsOf("A") gives {1,
    // 3}.
    for (auto it = tables.lower_bound({name, LONG_MIN}); it != tables.end() && it->first.first == name; ++it)
        versions.push_back(it->first.second);
    return versions;
}

SPErr SuiteRegistry::acquire(const std::string& name, long version, const void** table)
{
    HostCore& host = HostCore::current();
    const std::string callName = hostFunctionName(HostFunction::AcquireSuite);
    const std::string arguments = name + " v" + std::to_string(version);
    *table = nullptr;

    // The out pointer has already been set to null, so every failing path below leaves the effect
    // with null.
    SPErr result = 0;
    // An injected fault wins over everything else and is logged as injected; nothing is counted,
    // so a later release of this suite is a breach.
    if (auto injected = host.faults().onCall(callName)) {
        host.log().record({callName, arguments, *injected, true});
        return static_cast<SPErr>(*injected);
    }
    // A refused suite fails exactly as an unknown one does, and the log records it as a real
    // failure.
    if (host.faults().isRefused(name, version)) {
        result = kSuiteNotFound;
    } else {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = tables.find({name, version});
        if (it == tables.end()) {
            result = kSuiteNotFound;
        } else {
            *table = it->second;
            // Counts are per name and version, so a suite acquired twice needs two releases.
            ++acquired[{name, version}];
        }
    }
    host.log().record({callName, arguments, result, false});
    return result;
}

SPErr SuiteRegistry::release(const std::string& name, long version)
{
    HostCore& host = HostCore::current();
    const std::string callName = hostFunctionName(HostFunction::ReleaseSuite);
    const std::string arguments = name + " v" + std::to_string(version);
    SPErr result = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = acquired.find({name, version});
        // Erasing a count that reaches zero keeps outstanding and this lookup free of spent
        // entries.
        if (it == acquired.end() || it->second == 0) {
            result = kSuiteNotFound;
        } else if (--it->second == 0) {
            acquired.erase(it);
        }
    }
    if (result != 0)
        host.reportBreach(BreachKind::Suite, "release of a suite that was not acquired: " + arguments);
    // A release made to fail still gives the suite back: the effect has done its part.
    if (auto injected = host.faults().onCall(callName); injected && result == 0) {
        host.log().record({callName, arguments, *injected, true});
        return static_cast<SPErr>(*injected);
    }
    // Reached on success with no fault to inject, or on an unbalanced release, whose real failure
    // is logged even when a fault was set.
    host.log().record({callName, arguments, result, false});
    return result;
}

std::vector<std::string> SuiteRegistry::outstanding() const
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> names;
    // One entry per acquisition: acquired twice and released once leaves one "name vN".
    for (const auto& [key, count] : acquired)
        for (int i = 0; i < count; ++i)
            names.push_back(key.first + " v" + std::to_string(key.second));
    return names;
}

void SuiteRegistry::resetOutstanding()
{
    std::lock_guard<std::mutex> lock(mutex);
    // Only the counts go; registered tables stay.
    acquired.clear();
}

} // namespace vorlane::sim
