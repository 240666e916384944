/*
 * Runs corpse handling one step at a time and holds the full reset. Outside a game start, the
 * lock, bleed and trunk passes run in every step; a trunk-only step stops there and does not
 * advance carry, burns or throw.
 */
#include "corpses/hooks/step.h"

#include "corpses/host_view.h"

namespace mod_rored {

void ClearAllBurnSlots() { g_burns.ClearAll(HostBurns()); }

void RunBurnPass(float dt) {
    g_burns.FireBookkeeping(dt);
    g_burns.Pass(dt, HostBurns());
}

void FullReset() {
    // Must come before the clearing below: it finds the stored bodies through the trunk records
    // and the flying one through the throw state.
    ReleaseAllTrunkCorpsesSafe();
    g_suspicion = 0.0f;
    g_carryLockActive = false;
    g_trunks.Clear();
    g_throw = ThrowState{};
    g_rename.Clear();
    for (bool& flag : g_disposed) flag = false;
    for (HeadlessBleed& entry : g_headlessBleed) entry = HeadlessBleed{};
    g_ikActive = false;
    g_carryPlayerPed = nullptr;
    g_carryCorpsePed = nullptr;
    g_smoothTheta = 0.0f;
    ClearAllBurnSlots();
    SetPadActionsDisabled(false);
}

bool HasWork() {
    if (g_trunks.totalCorpses > 0 || g_throw.active || g_carryPlayerPed || g_carryCorpsePed || g_carryLockActive ||
        g_burns.activeCount > 0) {
        return true;
    }
    for (const HeadlessBleed& entry : g_headlessBleed) {
        if (entry.active) return true;
    }
    return false;
}

void StepRoredNative(float dt, bool trunkOnly) {
    const CachedProbes probes(ProbeScope::kStep, true);
    if (IsStartingGame()) {
        FullReset();
        g_corpseMeshCache.cachedPed = nullptr;
        g_playerMeshCache.cachedPed = nullptr;
        return;
    }
    RunControlLockPass();
    // Registered ahead of the timers, so a newly carried corpse counts this step's time too.
    if (g_carryCorpsePed) RegisterHeadlessBleed(g_carryCorpsePed);
    RunBleedTimers(dt);
    RunTrunkPass();
    if (trunkOnly) return;
    RunCarryPass();
    RunBurnPass(dt);
    RunThrowPass(dt);
}

}  // namespace mod_rored
