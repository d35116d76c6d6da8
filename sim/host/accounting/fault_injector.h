// Makes chosen host calls fail, so that tests and the validator can see how the effect copes.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace vorlane::sim {

class FaultInjector {
public:
    // The nth call (counting from 1, from now on) of the named call returns code. Calls that return
    // a pointer give null instead; a handle's size reads as 0.
    void failCall(const std::string& name, int nth, long code);
    // AcquireSuite of that name and version is refused.
    void refuseSuite(const std::string& name, long version);
    void clear();

    // Counts a call of that name; the code to return when it must fail.
    std::optional<long> onCall(const std::string& name);
    bool isRefused(const std::string& name, long version) const;

private:
    struct Rule {
        int remaining; // calls to let through before the failing one
        long code;
    };
    mutable std::mutex mutex;
    std::multimap<std::string, Rule> rules;
    std::set<std::pair<std::string, long>> refused;
};

} // namespace vorlane::sim
