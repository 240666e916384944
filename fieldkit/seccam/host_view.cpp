/*
 * Reads what a host entity is, whether it shows, where it stands and which way it faces straight
 * from its fields. Position and heading rest on the matrix: PositionOf has a fallback without one,
 * while HeadingOf needs a non-null matrix.
 */
#include "seccam/host_view.h"

#include <cmath>

#include "common/host/entity.h"
#include "common/host/object.h"
#include "common/host/pools.h"
#include "common/probes.h"

namespace mod_seccam {

bool IsLiveCameraObject(const void* object) {
    // The slot test comes first, so the model is read only from an object the pool reports as
    // live.
    if (!host::pools::IsLiveObjectSlot(object)) return false;
    const std::int16_t model = host::entity::Model(object);
    return model == host::object::kSecurityCameraModel || model == host::object::kSecurityCameraAltModel;
}

bool IsVisible(const void* object) { return (host::Field<std::uint8_t>(object, host::entity::kFlags) & 0x80) != 0; }

float* MatrixOf(const void* entity) {
    void* matrix = host::entity::Matrix(entity);
    return fk::IsPlausiblePtr(matrix) ? static_cast<float*>(matrix) : nullptr;
}

host::RwV3d PositionOf(const void* entity) {
    if (const float* m = MatrixOf(entity)) return {m[12], m[13], m[14]};
    return host::Field<host::RwV3d>(entity, host::entity::kPosition);
}

// Elements 4 and 5 are forward x and y: forward (0, 1) gives 0 and forward (-1, 0) gives pi/2.
float HeadingOf(const float* matrix) { return std::atan2(-matrix[4], matrix[5]); }

}  // namespace mod_seccam
