/*
 * Reads an entity's position and facing from host memory and runs wall line tests. Neither
 * function takes the module lock, and the entity pointer must have been accepted by the caller.
 */
#include "spray/host_view.h"

#include "common/host/entity.h"
#include "common/host/pools.h"
#include "common/host/world.h"
#include "common/probes.h"
#include "spray/core/spraying.h"

namespace mod_spray {

namespace {
constexpr std::uint32_t kMatrixBytes = 64;
}

void ReadEntityPosAndFwd(const void* entity, host::RwV3d& pos, host::RwV3d& fwd) {
    void* matrix = host::entity::Matrix(entity);
    // The matrix pointer may be null or stale, so the whole 64-byte block is probed before two
    // vectors are read from it.
    if (fk::IsValidReadPtr(matrix, kMatrixBytes)) {
        pos = host::Field<host::RwV3d>(matrix, host::entity::kMatrixPosition);
        fwd = core::ForwardFromMatrix(host::Field<host::RwV3d>(matrix, host::entity::kMatrixForward));
        return;
    }
    pos = host::Field<host::RwV3d>(entity, host::entity::kPosition);
    fwd = core::ForwardFromHeading(host::Field<float>(entity, host::entity::kHeading));
}

// The host takes the ignored entity from a global, so the old value is put back whatever the
// result. On a miss hitPos and hitNormal keep their contents.
bool CastWallLine(host::RwV3d from, host::RwV3d to, void* ignored, host::RwV3d* hitPos, host::RwV3d* hitNormal) {
    void*& ignoredEntity = host::world::LineTestIgnoredEntity();
    void* const saved = ignoredEntity;
    ignoredEntity = ignored;
    host::CColPoint point{};
    void* hitEntity = nullptr;
    const bool hit = host::world::ProcessLineOfSight(from, to, point, &hitEntity, true, false, false, true, false,
                                                     false, false, false);
    ignoredEntity = saved;
    if (hit) {
        *hitPos = point.point;
        *hitNormal = point.normal;
    }
    return hit;
}

}  // namespace mod_spray
