// Every call the effect makes into the host, in order: what was called, with what, and what it gave.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace vorlane::sim {

struct HostCall {
    std::string name;      // "PF Handle Suite/host_new_handle", or an input-record callback: "add_param"
    std::string arguments; // the arguments that matter, as text
    long result = 0;       // the code returned (for calls that return a pointer: 0 when one was given)
    bool injected = false; // the result came from fault injection
    bool failable = true;  // fault injection can make this call fail
};

class CallLog {
public:
    void record(HostCall call);
    std::vector<HostCall> calls() const;
    size_t size() const;
    // Calls made from position start on.
    std::vector<HostCall> since(size_t start) const;
    void clear();

private:
    mutable std::mutex mutex;
    std::vector<HostCall> entries;
};

} // namespace vorlane::sim
