// The per-frame step of corpse handling and the passes it runs, in order. Run by the post-world
// hook, the script tick and the trunk store; the host is reached through host_view.h only.
#pragma once
#include "corpses/state.h"

namespace mod_rored {

// The step: game-load reset, control lock, headless bleed, trunks, then (full steps only) carry,
// burns and the throw.
void StepRoredNative(float dt, bool trunkOnly);
// Everything back to the idle state, stored and flying corpses released to the host.
void FullReset();
// Whether the post-world hook has anything to step.
bool HasWork();

void RunControlLockPass();
void RegisterHeadlessBleed(void* ped);
void RunBleedTimers(float dt);
void RunTrunkPass();
void RunCarryPass();
void RunBurnPass(float dt);
void RunThrowPass(float dt);

void ReleaseAllTrunkCorpsesSafe();
void ClearAllBurnSlots();

bool IsStoredTrunkCorpse(const void* ped);

}  // namespace mod_rored
