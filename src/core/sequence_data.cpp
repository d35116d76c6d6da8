#include "core/sequence_data.h"

#include "host/effect_version.h"
#include "pf_suites.h"

#include <cstring>

namespace vorlane {

namespace {

void putLE16(void* record, size_t offset, uint16_t value)
{
    auto* bytes = static_cast<uint8_t*>(record) + offset;
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

void putLE32(void* record, size_t offset, uint32_t value)
{
    auto* bytes = static_cast<uint8_t*>(record) + offset;
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

const PF_HandleSuite2& handleSuite(SuiteCache& suites)
{
    return suites.get<PF_HandleSuite2>(kPFHandleSuite, kPFHandleSuiteVersion);
}

// Allocates a fresh record (flags 0) into the output record, as Sequence setup does.
PF_Err createFreshRecord(const PF_HandleSuite2& handles, PF_InData* inData, PF_OutData* outData)
{
    outData->sequence_data = handles.host_new_handle(kSequenceDataSize);
    if (outData->sequence_data == nullptr) {
        writeMessage(inData, outData, "Error! Sequence Setup Error.No Seq Data Allocated");
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    void* record = handles.host_lock_handle(outData->sequence_data);
    if (record == nullptr) {
        writeMessage(inData, outData, "Error! Sequence Setup Error.Seq Data failed to Lock!");
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    putLE16(record, kSequenceTagOffset, kSequenceTag);
    putLE16(record, kSequenceFlagsOffset, 0);
    putLE32(record, kSequenceVersionOffset, kEffectVersion);
    handles.host_unlock_handle(outData->sequence_data);
    return PF_Err_NONE;
}

} // namespace

uint16_t readSequenceTag(const void* record)
{
    const auto* bytes = static_cast<const uint8_t*>(record) + kSequenceTagOffset;
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint16_t readSequenceFlags(const void* record)
{
    const auto* bytes = static_cast<const uint8_t*>(record) + kSequenceFlagsOffset;
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void writeSequenceFlags(void* record, uint16_t flags)
{
    putLE16(record, kSequenceFlagsOffset, flags);
}

PF_Err sequenceSetup(PF_InData* inData, PF_OutData* outData)
{
    SuiteCache suites(inData->pica_basicP);
    const auto& handles = handleSuite(suites);
    if (inData->sequence_data != nullptr) {
        handles.host_dispose_handle(inData->sequence_data);
        inData->sequence_data = nullptr;
    }
    return createFreshRecord(handles, inData, outData);
}

PF_Err sequenceResetup(PF_InData* inData, PF_OutData* outData)
{
    SuiteCache suites(inData->pica_basicP);
    const auto& handles = handleSuite(suites);
    PF_Handle incoming = inData->sequence_data;
    if (incoming == nullptr)
        return createFreshRecord(handles, inData, outData);

    // A block that cannot be read, is shorter than a record or does not carry the record's tag (a
    // damaged or foreign saved project) is treated as no data: the instance starts afresh instead
    // of reading past the block's end or trusting flags that were never written by the effect.
    const void* source = handles.host_lock_handle(incoming);
    if (source == nullptr)
        return createFreshRecord(handles, inData, outData);
    if (handles.host_get_handle_size(incoming) < kSequenceDataSize || readSequenceTag(source) != kSequenceTag) {
        handles.host_unlock_handle(incoming);
        return createFreshRecord(handles, inData, outData);
    }

    PF_Handle copy = handles.host_new_handle(kSequenceDataSize);
    if (copy == nullptr) {
        handles.host_unlock_handle(incoming);
        writeMessage(inData, outData, "Error! Sequence Setup Error.No Seq Data Allocated");
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
    void* record = handles.host_lock_handle(copy);
    if (record == nullptr) {
        handles.host_dispose_handle(copy);
        handles.host_unlock_handle(incoming);
        writeMessage(inData, outData, "Error! Sequence Setup Error.Seq Data failed to Lock!");
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }

    outData->sequence_data = copy;
    std::memcpy(record, source, kSequenceDataSize);
    putLE32(record, kSequenceVersionOffset, kEffectVersion);
    handles.host_unlock_handle(incoming);
    handles.host_unlock_handle(copy);
    return PF_Err_NONE;
}

PF_Err sequenceFlatten(PF_InData* inData, PF_OutData* outData)
{
    SuiteCache suites(inData->pica_basicP);
    const auto& handles = handleSuite(suites);
    PF_Handle live = inData->sequence_data;
    if (live == nullptr)
        return PF_Err_NONE;

    const void* source = handles.host_lock_handle(live);
    const A_u_longlong size = handles.host_get_handle_size(live);
    // A block that cannot be read, or reads shorter than a record, cannot be flattened faithfully:
    // a short copy would lose the instance's flags when the project is opened again.
    if (source == nullptr || size < kSequenceDataSize)
        return PF_Err_INTERNAL_STRUCT_DAMAGED;

    PF_Handle flat = handles.host_new_handle(size);
    if (flat == nullptr)
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    void* target = handles.host_lock_handle(flat);
    if (target == nullptr) {
        // No flat data can be produced: give the new block back instead of leaving it half-made.
        handles.host_dispose_handle(flat);
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }

    std::memset(target, 0, size);
    std::memcpy(target, source, size);
    writeSequenceFlags(target, readSequenceFlags(target) & ~kRigInstalledFlag);

    outData->sequence_data = flat;
    handles.host_unlock_handle(flat);
    return PF_Err_NONE;
}

PF_Err sequenceSetdown(PF_InData* inData)
{
    SuiteCache suites(inData->pica_basicP);
    const auto& handles = handleSuite(suites);
    if (inData->sequence_data != nullptr) {
        if (handles.host_lock_handle(inData->sequence_data) != nullptr)
            handles.host_unlock_handle(inData->sequence_data);
        handles.host_dispose_handle(inData->sequence_data);
        inData->sequence_data = nullptr;
    }
    return PF_Err_NONE;
}

} // namespace vorlane
