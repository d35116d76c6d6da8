// The suites the host hands out by name and version, and the basic suite that hands them out.
// Every acquisition is counted, so a suite that is not released by the end of a command shows.
#pragma once

#include "sp_basic.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vorlane::sim {

class SuiteRegistry {
public:
    SuiteRegistry();

    void add(const std::string& name, long version, const void* table);
    // The versions of the suite of that name the registry holds, lowest first; none for a name it
    // does not know.
    std::vector<long> versionsOf(const std::string& name) const;

    // The basic suite whose functions act on the host running a command on this thread.
    const SPBasicSuite* basicSuite() const { return &basic; }

    SPErr acquire(const std::string& name, long version, const void** table);
    SPErr release(const std::string& name, long version);

    // Suites acquired and not yet released, as "name v<version>" once per acquisition.
    std::vector<std::string> outstanding() const;
    // Forgets what is outstanding (after reporting it).
    void resetOutstanding();

private:
    SPBasicSuite basic;
    mutable std::mutex mutex;
    std::map<std::pair<std::string, long>, const void*> tables;
    std::map<std::pair<std::string, long>, int> acquired;
};

} // namespace vorlane::sim
