// Call sites, routine entries and code ranges of the host that plug-ins redirect or scan.
#pragma once
#include "memory.h"

namespace host::sites {

// Script-text draw of the after-fade HUD pass (argument: bool).
constexpr Addr kDrawScriptText = 0x58D552;
// The idle loop's call of the per-frame game process, and the game process body.
constexpr Addr kGameProcessCall = 0x53E981;
constexpr Addr kGameProcessBody = 0x53BEE0;
constexpr Addr kGameProcessBodyEnd = 0x53C220;
// World process (called from the game process body) and its body scan length.
constexpr Addr kWorldProcess = 0x5684A0;
constexpr std::uint32_t kWorldProcessScanLength = 0xE00;
constexpr Addr kPostWorldRoutine = 0x5647F0;
constexpr Addr kSecCamProcessRoutine = 0x72B850;
// Cover-search calls.
constexpr Addr kCoverSearchRangeStart = 0x610000;
constexpr Addr kCoverSearchRangeEnd = 0x699000;
constexpr Addr kCoverSearch = 0x6992B0;
// Ped pre-render and its skeleton (RpHAnim) update.
constexpr Addr kPedPreRenderRangeStart = 0x5E65A0;
constexpr Addr kPedPreRenderRangeEnd = 0x5E6700;
constexpr Addr kSkeletonUpdate = 0x532B20;
// Effects rendering.
constexpr Addr kEffectsRangeStart = 0x726AD0;
constexpr std::uint32_t kEffectsRangeLength = 0x34;
// Bullet-trace render call inside the effects rendering: the first E8 to the renderer in
// [kEffectsRangeStart, kBulletTraceScanEnd), else the fixed site when it holds E8.
constexpr Addr kBulletTraceRender = 0x723C10;
constexpr Addr kBulletTraceScanEnd = 0x726AEB;
constexpr Addr kBulletTraceFallbackCall = 0x726AD5;
// Idle loop: audio service and HUD draw.
constexpr Addr kAudioServiceCall = 0x53E98B;
constexpr Addr kHudDrawCall = 0x53E4FF;

}  // namespace host::sites

// Spray decals: the first E8 in the effects range to the first routine, else to the second.
namespace host::sites {
constexpr Addr kSprayRenderRoutine = 0x724890;
constexpr Addr kSprayRenderFallbackRoutine = 0x7241C0;
}  // namespace host::sites
