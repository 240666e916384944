// The spawn polls: which foot soldier, vehicle or crew member the script should create next.
// Each writes its buffer only when it answers (returns 1).
#pragma once
#include <cstdint>

#include "spawner_state.h"
#include "world.h"

namespace mod_spawner::core {

constexpr std::int32_t kMinSpawnGapMs = 150;

bool FootSpawnAllowed(const PoolCounts& pools);
bool VehicleSpawnAllowed(const PoolCounts& pools);
// Stores the free-slot counts and sizes in the record, and returns them.
PoolCounts RefreshPools(SpawnerState& s, SpawnerWorld& world);

// out: x, y, z, heading (floats); model, paramA, health, paramB, alertClass, alertMode, paramC,
// paramD, group, actor slot index.
int PollSpawn(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t* out14);
// out: x, y, z, heading (floats); model, kind, group, hasRole0Crew, vehicle slot index.
int PollVehSpawn(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t* out9);
// out: vehicle handle, role, offset x, y, z (floats), seat, model, paramA, alertClass, group,
// crew slot index. Crew whose vehicle will never come are given up on the way.
int PollCrewSpawn(SpawnerState& s, SpawnerWorld& world, std::int32_t* out11);

}  // namespace mod_spawner::core
