/*
 * Runs a host line test with one entity excluded. The entity to skip is passed through a host
 * global, so the code saves that word, sets it for the call and restores it before building the
 * result from the collision point.
 */
#include "line_test.h"

#include "common/host/types.h"
#include "common/host/world.h"

namespace mod_rored {

LineHit TestLine(fk::geom::Vec3 from, fk::geom::Vec3 to, void* ignored, bool seeThrough) {
    const host::RwV3d a{from.x, from.y, from.z}, b{to.x, to.y, to.z};
    host::CColPoint point{};
    void* hitEntity = nullptr;
    void*& ignoredWord = host::world::LineTestIgnoredEntity();
    void* const saved = ignoredWord;
    ignoredWord = ignored;
    const bool hit = host::world::ProcessLineOfSight(a, b, point, &hitEntity, true, true, false, true, false,
                                                     seeThrough, false, false);
    ignoredWord = saved;
    return {hit, {point.point.x, point.point.y, point.point.z}, {point.normal.x, point.normal.y, point.normal.z}};
}

}  // namespace mod_rored
