/*
 * Defines the one copy of the corpse state that the hooks and host view code share. The axes start
 * as an upright unit frame, so they are usable before a carrier has been read.
 */
#include "corpses/state.h"

namespace mod_rored {


void* g_carryPlayerPed = nullptr;
void* g_carryCorpsePed = nullptr;
bool g_carryLockActive = false;
bool g_ikActive = false;
float g_smoothTheta = 0.0f;
Vec3 g_playerUp{0, 0, 1};
Vec3 g_playerRight{1, 0, 0};
Vec3 g_playerFwd{0, 1, 0};
float g_targetPalmAboveS = 0.17f;
// The null key matches no real ped, so the first measurement replaces these starting sizes.
PedMeshMetrics g_corpseMeshCache{nullptr, 0, 0.18f, 0.13f};
PedMeshMetrics g_playerMeshCache{nullptr, 0, 0.18f, 0.13f};
HeadlessBleed g_headlessBleed[kHeadlessBleedSlots] = {};
bool g_disposed[kActorSlots] = {};
float g_suspicion = 0.0f;

fk::CallSiteHook g_postWorldHook;
fk::CallSiteHook g_skeletonHook;

core::TrunkTables g_trunks = {};
core::RenameEditor g_rename = {};
ThrowState g_throw = {};
core::BurnTables g_burns = {};

}  // namespace mod_rored
