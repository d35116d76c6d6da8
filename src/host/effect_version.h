// The effect's identity as the host sees it.
#pragma once

#include "pf_effect.h"

namespace vorlane {

constexpr const char* kEffectName = "Vorlane";
constexpr const char* kEffectDescription = "Restrict Wiggle to only colors you like.";
constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 2;
constexpr int kBugVersion = 1;
constexpr int kStageRelease = 3;
constexpr int kBuildVersion = 2;

// The host's packed version word: major from bit 19, minor bits 15-18, patch bits 11-14,
// stage bits 9-10, build bits 0-8.
constexpr A_u_long kEffectVersion =
    (kMajorVersion << 19) | (kMinorVersion << 15) | (kBugVersion << 11) | (kStageRelease << 9) | kBuildVersion;
static_assert(kEffectVersion == 593410, "packed effect version");

constexpr A_long kGlobalOutFlags = PF_OutFlag_CUSTOM_UI | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
constexpr A_long kGlobalOutFlags2 = 0;

} // namespace vorlane
