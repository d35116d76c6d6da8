#include "host_call.h"

#include "host.h"

namespace vorlane::sim {

HostCallScope::HostCallScope(Host& h, std::string callName, std::string callArguments, Failable failable)
    : host(h), name(std::move(callName)), arguments(std::move(callArguments)), isFailable(failable == Failable::Yes)
{
    if (failable == Failable::No)
        return;
    if (const auto failure = host.faults().onCall(name)) {
        isInjected = true;
        code = *failure;
    }
}

HostCallScope::~HostCallScope()
{
    host.log().record({std::move(name), std::move(arguments), code, isInjected, isFailable});
}

void HostCallScope::addArgument(const std::string& text)
{
    arguments += arguments.empty() ? text : " " + text;
}

} // namespace vorlane::sim
