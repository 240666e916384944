// What the spawner reads from the host: the game clock, and the host world behind script handles
// (peds, vehicles, tasks, turrets, pool counts) as the core's SpawnerWorld.
#pragma once
#include <cstdint>

#include "spawner/core/world.h"

namespace mod_spawner {

std::int32_t Now();
core::SpawnerWorld& HostWorld();

}  // namespace mod_spawner
