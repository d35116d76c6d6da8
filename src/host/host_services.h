// Access to the host's suites for one command handler.
#pragma once

#include "pf_effect.h"

#include <array>

namespace vorlane {

// A host result code raised by a handler that cannot go on; the entry point returns it.
struct HostError {
    PF_Err code;
};

// Acquires suites by name and version on first use and releases every one of them when the handler
// ends, also when it ends by a HostError. A missing basic suite, a refused suite or a null table fail
// with PF_Err_BAD_CALLBACK_PARAM.
class SuiteCache {
public:
    explicit SuiteCache(const SPBasicSuite* basic);
    ~SuiteCache();

    SuiteCache(const SuiteCache&) = delete;
    SuiteCache& operator=(const SuiteCache&) = delete;

    template <typename Suite>
    const Suite& get(const char* name, A_long version)
    {
        return *static_cast<const Suite*>(acquire(name, version));
    }

    void releaseAll();

private:
    const void* acquire(const char* name, A_long version);

    struct Entry {
        const char* name;
        A_long version;
        const void* table;
    };
    const SPBasicSuite* basic;
    std::array<Entry, 16> entries{};
    size_t count = 0;
};

// Writes text into the output record's message buffer with the host's ANSI sprintf ("%s").
void writeMessage(const PF_InData* inData, PF_OutData* outData, const char* text);

// The custom-UI code's acquisition of one suite at a time: on failure it raises the error-message
// flag, writes "Not able to acquire AEFX Suite." and fails with PF_Err_BAD_CALLBACK_PARAM.
class ScopedSuite {
public:
    ScopedSuite(const PF_InData* inData, PF_OutData* outData, const char* name, A_long version);
    ~ScopedSuite();

    ScopedSuite(const ScopedSuite&) = delete;
    ScopedSuite& operator=(const ScopedSuite&) = delete;

    bool ok() const { return table != nullptr; }
    PF_Err error() const { return ok() ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM; }

    template <typename Suite>
    const Suite& get() const
    {
        return *static_cast<const Suite*>(table);
    }

    // Gives the suite back now; a refused release writes "Not able to release AEFX Suite.".
    PF_Err release();

private:
    const PF_InData* inData;
    PF_OutData* outData;
    const char* name;
    A_long version;
    const void* table = nullptr;
};

} // namespace vorlane
