// The spawner's per-frame watch over every registered ped, crew member, turret and vehicle.
#pragma once
#include <cstdint>

#include "spawner_state.h"
#include "world.h"

namespace mod_spawner::core {

// A game load resets the spawner when anything was set up; true when it did.
bool ResetOnGameLoad(SpawnerState& s);

// One frame (not paused, no game load): the turret preview, then, while configured, deaths,
// alerts, crew deaths, stored turrets, wrecks, finished vehicles and dismount orders.
void RunMonitor(SpawnerState& s, SpawnerWorld& world, std::int32_t now);

}  // namespace mod_spawner::core
