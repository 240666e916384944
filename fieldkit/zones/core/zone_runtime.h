// Runtime state of the zone effects and the script-facing operations on it.
#pragma once
#include <cstdint>

#include "zone_palette.h"

namespace mod_zones {

// Pending action bits and the codes `Zones_PollAction` returns for them.
enum ActionBit : std::uint32_t {
    kActMissionFailed = 0x0001,  // code 1
    kActWantedStar = 0x0002,     // code 2
    kActKilled = 0x0004,         // code 3
    kActSafeAmmo = 0x0010,       // code 4
    kActHealAmmo = 0x0040,       // code 5
    kActHealStars = 0x0080,      // code 6
    kActHealRepair = 0x0100,     // code 7
    kActCarStage1 = 0x0200,      // codes 8 .. 13 for stages 1 .. 6
    kActCarWrecked = 0x8000,     // code 14
};

constexpr int kBannerTextSize = 96;
constexpr std::uint32_t kWatchdogMs = 800;
constexpr float kRuntimeGraceSec = 1.5f;
constexpr float kGoalGraceSec = 1.0f;

struct ZoneRuntime {
    int runtimeActive = 0;
    int goalEnabled = 0;
    float startupGraceSec = 0;
    std::uint32_t lastPollTickMs = 0;  // real time
    std::uint32_t lastTickMs = 0;      // game time of the previous frame
    bool inDangerNow = false;
    bool inSafeNow = false;
    bool inHealerNow = false;
    bool outSafeNow = false;
    float dangerBar = 0;
    bool killTriggered = false;
    std::uint32_t lastDangerStarMs = 0;  // game time; 0 = not running
    std::uint32_t lastSafeTickMs = 0;
    std::uint32_t lastHealTickMs = 0;
    std::uintptr_t lastDmgVehPtr = 0;
    int vehDmgStage = 0;
    bool vehDmgActiveNow = false;
    std::uint32_t pendingFlags = 0;
    ZoneColor fxActiveRGBA{};
    float fxAlpha = 0;
    char deathBannerText[kBannerTextSize] = {};
    float deathBannerSec = 0;
    int hudActiveZonePrev = -1;       // panel type shown, -1 none
    std::uint32_t hudZoneEnterMs = 0;  // real time the panel started
};

// Tint, danger bar, timers, membership, kill flag, vehicle record and pending actions to zero.
void ClearActiveEffectsAndTimers(ZoneRuntime& rt);
// Switches the runtime off (active, grace, objective, heartbeat, banner) and clears the effects.
void ClearRuntime(ZoneRuntime& rt);
// `Zones_SetRuntimeActive`.
void SetRuntimeActive(ZoneRuntime& rt, bool on, std::uint32_t realNowMs);
// Applies the objective's on/off state: off clears the effects; off -> on clears them and gives
// a 1.0 s grace.
void ApplyGoalState(ZoneRuntime& rt, bool enabled);
// Takes the first pending action in priority order and returns its code; 0 when none.
int TakePendingAction(ZoneRuntime& rt);

}  // namespace mod_zones
