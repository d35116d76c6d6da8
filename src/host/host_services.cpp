/*
 * Holds host suites in two ways. SuiteCache acquires each suite on first request, returns the
 * cached table for a later request with an equal name and version, and releases every table in
 * reverse order when it is destroyed. ScopedSuite acquires one suite in its constructor, reports a
 * failure through the output record's message, and gives the suite back on release() or on
 * destruction.
 */
#include "host/host_services.h"

namespace vorlane {

SuiteCache::SuiteCache(const SPBasicSuite* basicSuite) : basic(basicSuite)
{
    if (basic == nullptr)
        throw HostError{PF_Err_BAD_CALLBACK_PARAM};
}

SuiteCache::~SuiteCache()
{
    releaseAll();
}

const void* SuiteCache::acquire(const char* name, A_long version)
{
    // Names are compared with the basic suite's IsEqual, so a repeated request returns the cached
    // table without a second acquisition.
    for (size_t i = 0; i < count; ++i)
        if (entries[i].version == version && basic->IsEqual(entries[i].name, name))
            return entries[i].table;

    // Holds at most 16 suites; a seventeenth distinct request throws before anything is acquired.
    if (count == entries.size())
        throw HostError{PF_Err_BAD_CALLBACK_PARAM};

    const void* table = nullptr;
    if (basic->AcquireSuite(name, version, &table) != 0)
        throw HostError{PF_Err_BAD_CALLBACK_PARAM};
    if (table == nullptr) {
        // Handed out, but empty: give it back before failing.
        basic->ReleaseSuite(name, version);
        throw HostError{PF_Err_BAD_CALLBACK_PARAM};
    }

    // Only a non-null table is recorded, so releaseAll releases exactly what was acquired.
    entries[count++] = Entry{name, version, table};
    return table;
}

void SuiteCache::releaseAll()
{
    // Release in reverse order of acquisition, as scopes unwind.
    while (count > 0) {
        // count drops before each release, so a later releaseAll, such as the destructor's after
        // an explicit call, releases nothing twice.
        const Entry& entry = entries[--count];
        basic->ReleaseSuite(entry.name, entry.version);
    }
}

void writeMessage(const PF_InData* inData, PF_OutData* outData, const char* text)
{
    // Without utils or its sprintf, no message is written.
    if (inData->utils != nullptr && inData->utils->ansi.sprintf != nullptr)
        inData->utils->ansi.sprintf(outData->return_msg, "%s", text);
}

ScopedSuite::ScopedSuite(const PF_InData* in, PF_OutData* out, const char* suiteName, A_long suiteVersion)
    : inData(in), outData(out), name(suiteName), version(suiteVersion)
{
    const SPBasicSuite* basic = inData->pica_basicP;
    const void* acquired = nullptr;
    // A missing basic suite or a refused acquisition leaves table null, and ok() reports false.
    if (basic != nullptr && basic->AcquireSuite(name, version, &acquired) == 0) {
        if (acquired != nullptr)
            table = acquired;
        else
            basic->ReleaseSuite(name, version); // handed out, but empty
    }

    if (table == nullptr) {
        outData->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
        writeMessage(inData, outData, "Not able to acquire AEFX Suite.");
    }
}

ScopedSuite::~ScopedSuite()
{
    release();
}

PF_Err ScopedSuite::release()
{
    if (table == nullptr)
        return PF_Err_NONE;
    // table is cleared before the release is attempted, so the destructor does nothing after an
    // explicit release, even a refused one.
    table = nullptr;
    if (inData->pica_basicP->ReleaseSuite(name, version) != 0) {
        outData->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
        writeMessage(inData, outData, "Not able to release AEFX Suite.");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    return PF_Err_NONE;
}

} // namespace vorlane
