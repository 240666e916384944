// The spawner's work queues polled by the script. Every item is handed out once: the flag that
// marks it changes as it is handed out. Each returns 1 when it wrote an item, else 0.
#pragma once
#include <cstdint>

#include "spawner_state.h"
#include "world.h"

namespace mod_spawner::core {

// Delay before a dead ped is handed over for removal; shorter when the host pools run low.
std::int32_t PedCleanupDelayMs(const PoolCounts& pools);
// Delay before a wrecked or finished vehicle is handed over for removal.
std::int32_t VehicleCleanupDelayMs(const PoolCounts& pools);

int PollDead(SpawnerState& s, std::int32_t* handle, std::int32_t* blip);
int PollAlert(SpawnerState& s, std::int32_t* out2);
int PollVehDismount(SpawnerState& s, std::int32_t* out3);
int PollTurretDetach(SpawnerState& s, std::int32_t* handle);
int PollCleanup(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t* handle);
int PollVehWreckCleanup(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t* out3);
// End of the fight: stop spawning and monitoring, then hand out everything left.
int PopNextCleanup(SpawnerState& s, std::int32_t* handle, std::int32_t* blip);
int PopNextVehCleanup(SpawnerState& s, std::int32_t* out5);
// Slot id (actor index, or 100000 + crew index) of a group member without a blip; -1 when none.
std::int32_t PopNeedBlipForGroup(SpawnerState& s, std::int32_t group, std::int32_t* handle);

}  // namespace mod_spawner::core
