// Turret gunners: the transform that seats a ped on a vehicle-mounted turret, and where it is
// kept (stored while a fight runs, a short preview otherwise).
#pragma once
#include <cstdint>

#include "spawner_state.h"
#include "world.h"

namespace mod_spawner::core {

constexpr std::int32_t kTurretPreviewMs = 251;

struct Axes {
    Vec3 right, forward, up;
};

// Heading of a matrix whose forward row is `forward`: atan2(-forward.x, forward.y).
float HeadingOf(const Vec3& forward);
// Vehicle heading plus the turret's rotation about z (degrees), wrapped into [-pi, pi].
float TurretHeading(float vehicleHeading, float rotZDegrees);
// The gunner's rows: R(rotation in degrees) x the vehicle's rows.
Axes TurretAxes(const Vec3& rotationDegrees, const Axes& vehicle);

// Offset x, y, z and rotation x, y, z: applied at once through the world, then stored (configured)
// or previewed. Zero handles, a null buffer or a non-finite value do nothing.
void SetTurretTransform(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t pedHandle,
                        std::int32_t vehHandle, const float* buf6);

}  // namespace mod_spawner::core
