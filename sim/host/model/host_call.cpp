/*
 * Wraps one host function call: on construction it asks the fault injector whether a failable
 * function should fail, and on destruction it records the call in the call log with its arguments
 * and final code.
 */
#include "model/host_call.h"

#include "model/host_core.h"

namespace vorlane::sim {

HostCallScope::HostCallScope(HostCore& h, HostFunction called, std::string callArguments)
    : host(h), function(called), arguments(std::move(callArguments))
{
    if (!isFailable(function))
        return;
    if (const auto failure = host.faults().onCall(hostFunctionName(function))) {
        injected_ = true;
        code = *failure;
    }
}

HostCallScope::~HostCallScope()
{
    host.log().record({hostFunctionName(function), std::move(arguments), code, injected_, isFailable(function)});
}

void HostCallScope::addArgument(const std::string& text)
{
    // Arguments are joined by single spaces: adding "a" then "b" gives "a b".
    arguments += arguments.empty() ? text : " " + text;
}

} // namespace vorlane::sim
