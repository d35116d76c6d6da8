/*
 * Picks the time unit by asking the dynamic loader which shared object holds the caller's address,
 * then whether that object, already loaded, exports avfilter_version. If either lookup fails, the
 * answer is seconds.
 */
#include "time_unit.h"

#include <dlfcn.h>

namespace vorlane::frei0r {

namespace {

constexpr double kMilliseconds = 0.001;
constexpr double kSeconds = 1.0;

bool objectExports(const char* objectPath, const char* symbol)
{
    // RTLD_NOLOAD finds the object among those already loaded, without loading anything.
    void* object = dlopen(objectPath, RTLD_LAZY | RTLD_NOLOAD);
    if (object == nullptr)
        return false;
    const bool found = dlsym(object, symbol) != nullptr;
    // Releases the reference that the successful dlopen took, so the check leaves the object's
    // load count as it was.
    dlclose(object);
    return found;
}

} // namespace

double secondsPerTimeUnit(const void* callerAddress)
{
    Dl_info caller{};
    if (dladdr(callerAddress, &caller) == 0 || caller.dli_fname == nullptr)
        return kSeconds;
    return objectExports(caller.dli_fname, "avfilter_version") ? kMilliseconds : kSeconds;
}

} // namespace vorlane::frei0r
