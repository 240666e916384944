// What the spawner reads from the host: the game clock, and the host world behind script handles
// (peds, vehicles, tasks, turrets, pool counts) as the core's SpawnerWorld.
#pragma once
#include <cstdint>

#include "spawner/core/spawner_state.h"
#include "spawner/core/world.h"

namespace mod_spawner {

std::int32_t Now();
core::SpawnerWorld& HostWorld();
// The per-frame monitor (core::RunMonitor) over the host world, its lookups called directly.
void RunHostMonitor(core::SpawnerState& s, std::int32_t now);

}  // namespace mod_spawner
