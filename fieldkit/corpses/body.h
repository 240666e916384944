// Host bodies as corpse handling sees them: validity probes, reading and writing transforms, and
// the shared corpse state switches (animation freeze, trunk physics lock, release to physics).
#pragma once
#include "corpses/core/carry_math.h"

namespace mod_rored {

bool IsValidPed(const void* ped);
bool IsValidVehicle(const void* vehicle);
// Above 0xFFFF, 36 readable bytes, method table above 0x3FFFFF, model index at most 19999.
bool IsPlausibleEntity(const void* entity);

// Position and unit axes; false when the matrix is unreadable or the position not finite.
bool ReadEntityTransform(const void* entity, core::BodyFrame& out);
// Writes pose and heading of a valid ped at a finite position, zeroes its speeds, refreshes its
// render frame and, when `relink`, re-inserts it into the world.
void WritePedTransformLocked(void* ped, const core::BodyFrame& pose, bool relink);

void SetCorpseAnimFrozen(void* ped, bool frozen);
void ApplyTrunkPhysicsLock(void* ped, bool locked);
void ReleaseCorpseLocked(void* ped);
void SetVisible(void* entity, bool visible);
bool IsVisible(const void* entity);

// Clump of a valid ped when readable for 32 bytes, else null.
void* ReadableClump(void* ped);

}  // namespace mod_rored
