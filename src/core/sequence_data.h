// Per-instance sequence data: an 8-byte record that tells the expression rig whether it has been
// installed and whether the seed has been drawn.
#pragma once

#include "host/host_services.h"

#include <cstdint>

namespace vorlane {

constexpr uint16_t kSequenceTag = 0x4C56;
constexpr uint16_t kRigInstalledFlag = 1;
constexpr uint16_t kSeedDrawnFlag = 2;
constexpr A_u_longlong kSequenceDataSize = 8;

// Byte offsets in the record (little-endian fields).
constexpr size_t kSequenceTagOffset = 0;
constexpr size_t kSequenceFlagsOffset = 2;
constexpr size_t kSequenceVersionOffset = 4;

uint16_t readSequenceTag(const void* record);
uint16_t readSequenceFlags(const void* record);
void writeSequenceFlags(void* record, uint16_t flags);

PF_Err sequenceSetup(PF_InData* inData, PF_OutData* outData);
PF_Err sequenceResetup(PF_InData* inData, PF_OutData* outData);
PF_Err sequenceFlatten(PF_InData* inData, PF_OutData* outData);
PF_Err sequenceSetdown(PF_InData* inData);

} // namespace vorlane
