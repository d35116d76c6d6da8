/*
 * Creates the 16-byte global block that the host keeps for the effect, and disposes of it at
 * Global setdown. createGlobalData hands the block to the host through the output record, and
 * globalSetdown releases the block that the input record carries.
 */
#include "core/global_data.h"

#include "pf_suites.h"

#include <cstring>

namespace vorlane {

namespace {
constexpr A_u_longlong kGlobalDataSize = 16;
}

PF_Err createGlobalData(SuiteCache& suites, PF_OutData* outData)
{
    const auto& handles = suites.get<PF_HandleSuite2>(kPFHandleSuite, kPFHandleSuiteVersion);

    PF_Handle block = handles.host_new_handle(kGlobalDataSize);
    if (block == nullptr)
        return PF_Err_INTERNAL_STRUCT_DAMAGED;

    auto* bytes = static_cast<char*>(handles.host_lock_handle(block));
    if (bytes == nullptr) {
        // A block that cannot be locked is given back, so a failed setup leaves nothing allocated.
        handles.host_dispose_handle(block);
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }

    // The block is stored only after the lock succeeds, so on either failure the output record's
    // global data is left untouched.
    outData->global_data = block;
    const uint64_t zero = 0;
    std::memcpy(bytes + 8, &zero, sizeof zero);
    return PF_Err_NONE;
}

PF_Err globalSetdown(PF_InData* inData)
{
    SuiteCache suites(inData->pica_basicP);
    if (inData->global_data != nullptr) {
        suites.get<PF_HandleSuite2>(kPFHandleSuite, kPFHandleSuiteVersion).host_dispose_handle(inData->global_data);
        // The block is cleared after disposal, so a second setdown disposes nothing.
        inData->global_data = nullptr;
    }
    return PF_Err_NONE;
}

} // namespace vorlane
