// State of the handcuffs module, shared by its start/stop, exports and skeleton hook.
#pragma once
#include <windows.h>

#include "common/detour.h"
#include "common/host/memory.h"
#include "frame/module.h"
#include "handcuffs/core/arm_pose.h"
#include "handcuffs/core/cuff_table.h"

namespace mod_handcuf {

// Started once the version gate passed; guards the tables below.
extern fk::frame::Module g_module;
extern core::CuffedPed g_cuffedPeds[core::kMaxCuffedPeds];
extern int g_cuffedCount;
extern core::ArmBone g_armBones[core::kArmBoneCount];
// The skeleton-update entry detour; its `original` is the host's own update.
extern fk::EntryDetour g_detour;

// Identity of a ped in the ped pool; false when `ped` is not a live slot of it.
bool ReadPedPoolIdentity(const void* ped, core::PedIdentity& out);

void HOST_THISCALL Hook_UpdateRpHAnim(void* ped);

}  // namespace mod_handcuf
