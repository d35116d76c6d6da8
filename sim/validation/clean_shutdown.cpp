/*
 * Helpers that end a check: after the host is shut down, they fail the check on any recorded
 * breach of the chosen kinds or on any handle still live, with `where` put before the message.
 */
#include "clean_shutdown.h"

#include "validation.h"

#include <algorithm>
#include <vector>

namespace vorlane::sim {

void requireNoBreach(const Host& host, std::initializer_list<BreachKind> kinds, const std::string& where)
{
    std::vector<Breach> found;
    for (Breach& breach : host.breaches())
        if (std::find(kinds.begin(), kinds.end(), breach.kind) != kinds.end())
            found.push_back(std::move(breach));
    if (found.empty())
        return;
    std::string reason = where + found.front().message;
    if (found.size() > 1)
        reason += " (and " + std::to_string(found.size() - 1) + " more)";
    throw CheckFailure(reason);
}

void requireNoLiveHandle(Host& host, const std::string& where)
{
    const size_t live = host.handles().liveCount();
    require(live == 0, where + std::to_string(live) + " handle(s) left after the module's setdown");
}

void requireCleanShutdown(Host& host, const std::string& where)
{
    // Shutdown comes first, so breaches and handles left by the module's setdown are counted.
    host.shutdown();
    requireNoBreach(host, kEveryBreachKind, where);
    requireNoLiveHandle(host, where);
}

} // namespace vorlane::sim
