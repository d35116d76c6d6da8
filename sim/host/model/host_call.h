// Bookkeeping around one host function as the effect calls it: the call is counted for fault
// injection and recorded in the call log with its result when it returns.
#pragma once

#include "accounting/host_functions.h"

#include <string>

namespace vorlane::sim {

class HostCore;

class HostCallScope {
public:
    HostCallScope(HostCore& host, HostFunction function, std::string arguments = {});
    ~HostCallScope();

    HostCallScope(const HostCallScope&) = delete;
    HostCallScope& operator=(const HostCallScope&) = delete;

    // Fault injection chose to make this call fail with injectedCode().
    bool injected() const { return injected_; }
    long injectedCode() const { return code; }

    // The result to record (0 for success).
    void setResult(long result) { code = result; }
    void addArgument(const std::string& text);

private:
    HostCore& host;
    HostFunction function;
    std::string arguments;
    bool injected_ = false;
    long code = 0;
};

} // namespace vorlane::sim
