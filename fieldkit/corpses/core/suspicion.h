// The guard-suspicion meter: rises while the script reports something seen, falls otherwise,
// driven by the script's own clock.
#pragma once

namespace mod_rored::core {

constexpr float kSuspicionMax = 100.0f;

// One step of the meter; returns the meter rounded (0..100). A game load empties it.
int UpdateSuspicion(float& meter, bool gameLoading, int seen, int level, int dtMs);

}  // namespace mod_rored::core
