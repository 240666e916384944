// What the handcuffs read from and call in the host: a ped's pool identity, its skinned hierarchy
// and key frames, the rebuilt bone matrices, and the host's own skeleton update.
#pragma once
#include "common/host/memory.h"
#include "handcuffs/core/arm_pose.h"
#include "handcuffs/core/cuff_pose.h"
#include "handcuffs/core/cuff_table.h"

namespace mod_handcuf {

// Identity of a ped in the ped pool; false when `ped` is not a live slot of it.
bool ReadPedPoolIdentity(const void* ped, core::PedIdentity& out);

// The skinned hierarchy of a ped whose pose may be forced; null otherwise.
void* PoseableHierarchy(void* ped);
int NodeCount(void* hierarchy);
// Key frames of the hierarchy's interpolator when they have the shape the pose needs; else null.
core::KeyFrame* PoseKeyFrames(void* hierarchy, int nodes);
const core::NodeInfo* NodeInfoOf(void* hierarchy);
// Rebuilds the hierarchy's bone matrices from its key frames (the host's routine).
void UpdateMatrices(void* hierarchy);
// Wrist, elbow and chest rows of the rebuilt matrices; false when they cannot be read.
bool ReadPlacementInput(void* hierarchy, const core::PlacementNodes& nodes, core::CuffPlacementInput& out);
// The ped is attached to something (a vehicle, an object): the host poses it.
bool IsAttached(void* ped);
// The host's own skeleton update of the ped: the detour's original, else the matrices alone.
void RunHostUpdate(void* ped);

}  // namespace mod_handcuf
