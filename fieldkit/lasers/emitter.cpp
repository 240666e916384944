/*
 * Reads where an entity is and which way it faces, from its matrix if the pointer is plausible,
 * otherwise from its placement. A matrix that is refused does not fall back to the placement.
 */
#include "lasers/emitter.h"

#include "common/host/entity.h"
#include "common/host/object.h"
#include "common/host/pools.h"
#include "common/probes.h"

namespace mod_wrp {

bool GetEntityOriginAndAxes(const void* entity, core::Axes* out) {
    const void* matrix = host::entity::Matrix(entity);
    if (fk::IsPlausiblePtr(matrix)) return core::AxesFromMatrix(static_cast<const float*>(matrix), out);
    const host::RwV3d position = host::Field<host::RwV3d>(entity, host::entity::kPosition);
    const float heading = host::Field<float>(entity, host::placement::kHeading);
    // Checked before `out` is written.
    if (!core::IsFinite(position) || !fk::IsFiniteHostFloat(heading)) return false;
    *out = core::AxesFromPlacement(position, heading);
    return true;
}

}  // namespace mod_wrp
