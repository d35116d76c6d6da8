/*
 * Appends host calls to a mutex-guarded list and hands out copies, so a caller's snapshot does not
 * change as later calls are recorded.
 */
#include "accounting/call_log.h"

namespace vorlane::sim {

void CallLog::record(HostCall call)
{
    std::lock_guard<std::mutex> lock(mutex);
    entries.push_back(std::move(call));
}

std::vector<HostCall> CallLog::calls() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return entries;
}

size_t CallLog::size() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return entries.size();
}

std::vector<HostCall> CallLog::since(size_t start) const
{
    std::lock_guard<std::mutex> lock(mutex);
    // A start at or past the end, such as a size() taken before clear(), gives an empty list.
    if (start >= entries.size())
        return {};
    return std::vector<HostCall>(entries.begin() + static_cast<std::ptrdiff_t>(start), entries.end());
}

void CallLog::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    entries.clear();
}

} // namespace vorlane::sim
