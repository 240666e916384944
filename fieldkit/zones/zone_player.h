// The player as the zone frame needs it, read from the host with every pointer probed.
#pragma once

#include "zones/core/zone_frame.h"

namespace mod_zones {

struct PlayerRefs {
    void* ped;
    void* vehicle;  // a live vehicle-pool slot the ped sits in, else null
};

// False when there is no plausible player ped or no finite position.
bool SamplePlayer(PlayerSample& out, PlayerRefs& refs);

}  // namespace mod_zones
