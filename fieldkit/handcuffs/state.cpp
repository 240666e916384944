/*
 * Defines the module's shared tables and detour; a count of zero means no row is in use.
 */
#include "handcuffs/state.h"

namespace mod_handcuf {

core::CuffedPed g_cuffedPeds[core::kMaxCuffedPeds];
int g_cuffedCount = 0;
core::CuffIndex g_cuffIndex;
core::ArmBone g_armBones[core::kArmBoneCount];
core::ArmPose g_armPose;
core::CuffCache g_cuffCache[core::kMaxCuffedPeds];
fk::EntryDetour g_detour;

}  // namespace mod_handcuf
