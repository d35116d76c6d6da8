// Any bytes given as a project file are either refused whole with a ProjectError, leaving no
// instance behind, or opened into a sound instance.
#include "assembly/host.h"
#include "project_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto host = std::make_unique<vorlane::sim::Host>(VORLANE_MODULE_PATH);
    try {
        vorlane::sim::Instance& instance =
            vorlane::sim::openProjectText(*host, std::string(reinterpret_cast<const char*>(data), size));
        host->removeInstance(instance);
    } catch (const vorlane::sim::ProjectError&) {
    }
    if (!host->instances().empty() || !host->breaches().empty())
        std::abort();
    return 0;
}
