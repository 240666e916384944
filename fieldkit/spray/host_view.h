// What the spray tags read of the host world: the player ped, its position and facing, the
// camera, and line tests.
#pragma once
#include "common/host/types.h"

namespace mod_spray {

// Position and unit forward of an accepted ped: from its matrix when readable, else from its
// plain position and heading.
void ReadEntityPosAndFwd(const void* entity, host::RwV3d& pos, host::RwV3d& fwd);

// Line test with the flags the tags use (buildings and objects), the ignored entity set to
// `ignored` for the test and restored after.
bool CastWallLine(host::RwV3d from, host::RwV3d to, void* ignored, host::RwV3d* hitPos, host::RwV3d* hitNormal);

}  // namespace mod_spray
