// Line tests, water levels and interior areas.
#include "common/host/entity.h"
#include "common/host/types.h"
#include "common/host/water.h"
#include "common/host/world.h"
#include "corpses/host_view.h"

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
    // Put back before returning, so that later line tests do not go on skipping this entity.
    ignoredWord = saved;
    // Point and normal mean something only when hit is true; the zeroed point is copied out on a
    // miss as well.
    return {hit, {point.point.x, point.point.y, point.point.z}, {point.normal.x, point.normal.y, point.normal.z}};
}

bool WaterLevelAt(core::Vec3 at, float& level) { return host::water::WaterLevelAt(at.x, at.y, at.z, level); }

int AreaOf(const void* entity) { return host::entity::Area(entity); }

// A guard sitting in a vehicle is enclosed by it, so that vehicle is the entity to skip in his
// sight tests. If its pointer is not valid, the guard himself is returned.
void* SightIgnoredEntity(void* guard) {
    if (host::ped::InVehicle(guard)) {
        void* vehicle = host::ped::Vehicle(guard);
        if (IsValidVehicle(vehicle)) return vehicle;
    }
    return guard;
}

}  // namespace mod_rored
