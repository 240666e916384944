/*
 * Runs the templated monitor passes through the SpawnerWorld interface, and resets after a game
 * load only when the state holds something to clear.
 */
#include "monitor.h"

#include "monitor_passes.h"
#include "setup.h"

namespace mod_spawner::core {

bool ResetOnGameLoad(SpawnerState& s) {
    const SpawnerRecord& spw = s.spw;
    if (!spw.configured && !s.turPrev.slot.active && s.actors.Size() == 0 && spw.vehCount == 0 &&
        spw.crewCount == 0) {
        return false;
    }
    ResetSpawner(s);
    return true;
}

void RunMonitor(SpawnerState& s, SpawnerWorld& world, std::int32_t now) { RunMonitorWith(s, world, now); }

}  // namespace mod_spawner::core
