/*
 * Resets zone effect state in layers and hands queued actions out one at a time. The runtime
 * switch and a change of objective both go through ClearActiveEffectsAndTimers, so neither carries
 * old timers or pending bits over. Action bits gather in pendingFlags until TakePendingAction
 * removes them singly.
 */
#include "zone_runtime.h"

namespace mod_zones {

void ClearActiveEffectsAndTimers(ZoneRuntime& rt) {
    rt.fxActiveRGBA = {};
    rt.fxAlpha = 0;
    rt.dangerBar = 0;
    rt.lastTickMs = 0;
    rt.lastDangerStarMs = 0;
    rt.lastSafeTickMs = 0;
    rt.lastHealTickMs = 0;
    rt.inDangerNow = rt.inSafeNow = rt.inHealerNow = rt.outSafeNow = false;
    rt.killTriggered = false;
    rt.lastDmgVehPtr = 0;
    rt.vehDmgStage = 0;
    rt.vehDmgActiveNow = false;
    rt.pendingFlags = 0;
}

void ClearRuntime(ZoneRuntime& rt) {
    rt.runtimeActive = 0;
    rt.startupGraceSec = 0;
    rt.goalEnabled = 0;
    rt.lastPollTickMs = 0;
    rt.deathBannerSec = 0;
    ClearActiveEffectsAndTimers(rt);
}

void SetRuntimeActive(ZoneRuntime& rt, bool on, std::uint32_t realNowMs) {
    // The clear must come first, as it zeroes the grace and heartbeat set below. It also drops
    // goalEnabled, even when switching on.
    ClearRuntime(rt);
    if (!on) return;
    rt.runtimeActive = 1;
    rt.startupGraceSec = kRuntimeGraceSec;
    rt.lastPollTickMs = realNowMs;
}

void ApplyGoalState(ZoneRuntime& rt, bool enabled) {
    const bool was = rt.goalEnabled != 0;
    rt.goalEnabled = enabled ? 1 : 0;
    // An unchanged state returns early, so repeated calls neither wipe the timers nor restart the
    // grace.
    if (was == enabled) return;
    ClearActiveEffectsAndTimers(rt);
    if (enabled) rt.startupGraceSec = kGoalGraceSec;
}

int TakePendingAction(ZoneRuntime& rt) {
    struct Entry {
        std::uint32_t bit;
        int code;
    };
    // Array order is the priority: with kActWantedStar and kActKilled both pending, the first call
    // returns 3 and the next 2.
    static constexpr Entry kPriority[] = {
        {kActKilled, 3},        {kActMissionFailed, 1}, {kActWantedStar, 2},  {kActSafeAmmo, 4},
        {kActHealAmmo, 5},      {kActHealStars, 6},     {kActHealRepair, 7},  {kActCarWrecked, 14},
        {kActCarStage1, 8},     {kActCarStage1 << 1, 9}, {kActCarStage1 << 2, 10}, {kActCarStage1 << 3, 11},
        {kActCarStage1 << 4, 12}, {kActCarStage1 << 5, 13},
    };
    for (const Entry& e : kPriority) {
        if (rt.pendingFlags & e.bit) {
            rt.pendingFlags &= ~e.bit;
            return e.code;
        }
    }
    return 0;
}

}  // namespace mod_zones
