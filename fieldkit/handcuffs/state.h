// State of the handcuffs module, shared by its start and stop, exports and skeleton hook.
#pragma once
#include <windows.h>

#include "common/detour.h"
#include "frame/module.h"
#include "handcuffs/core/arm_pose.h"
#include "handcuffs/core/cuff_table.h"

namespace mod_handcuf {

// Started once the version gate passed; guards the tables below.
extern fk::frame::Module g_module;
extern core::CuffedPed g_cuffedPeds[core::kMaxCuffedPeds];
extern int g_cuffedCount;
// Row of each stored ped, kept in step by every change of the table.
extern core::CuffIndex g_cuffIndex;
extern core::ArmBone g_armBones[core::kArmBoneCount];
// g_armBones prepared for the skeleton hook.
extern core::ArmPose g_armPose;
// Per table row: the shoulder rotations and placement of that row's last update.
extern core::CuffCache g_cuffCache[core::kMaxCuffedPeds];
// The skeleton-update entry detour; its `original` is the host's own update.
extern fk::EntryDetour g_detour;

}  // namespace mod_handcuf
