// Host line tests with the ignored entity set for the test and put back at once.
#pragma once
#include "corpses/core/vec3.h"

namespace mod_rored {

struct LineHit {
    bool hit;
    core::Vec3 point, normal;
};

// Buildings, vehicles and objects (peds not tested); `seeThrough` sets the see-through flag.
LineHit TestLine(core::Vec3 from, core::Vec3 to, void* ignored, bool seeThrough);

}  // namespace mod_rored
