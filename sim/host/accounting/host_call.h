// Bookkeeping around one host function as the effect calls it: the call is counted for fault
// injection and recorded in the call log with its result when it returns.
#pragma once

#include <string>
#include <vector>

namespace vorlane::sim {

class Host;

class HostCallScope {
public:
    // Calls that cannot report a failure (they return nothing) are recorded but never made to fail.
    enum class Failable { Yes, No };

    HostCallScope(Host& host, std::string name, std::string arguments = {}, Failable failable = Failable::Yes);
    ~HostCallScope();

    HostCallScope(const HostCallScope&) = delete;
    HostCallScope& operator=(const HostCallScope&) = delete;

    // Fault injection chose to make this call fail with injectedCode().
    bool injected() const { return isInjected; }
    long injectedCode() const { return code; }

    // The result to record (0 for success).
    void setResult(long result) { code = result; }
    void addArgument(const std::string& text);

private:
    Host& host;
    std::string name;
    std::string arguments;
    bool isInjected = false;
    bool isFailable;
    long code = 0;
};

// The name of every host call that fault injection can make fail: "SUITE NAME/function" for suite
// functions, the callback's name for the input record's callbacks. Scripts check the calls they ask
// to fail against it, so that a misspelt name is refused instead of never firing.
const std::vector<std::string>& failableHostCalls();
bool isFailableHostCall(const std::string& name);

} // namespace vorlane::sim
