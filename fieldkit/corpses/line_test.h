// Host line tests with the ignored entity set for the test and put back at once.
#pragma once
#include "common/geom.h"

namespace mod_rored {

struct LineHit {
    bool hit;
    fk::geom::Vec3 point, normal;
};

// Buildings, vehicles and objects (peds not tested); `seeThrough` sets the see-through flag.
LineHit TestLine(fk::geom::Vec3 from, fk::geom::Vec3 to, void* ignored, bool seeThrough);

}  // namespace mod_rored
