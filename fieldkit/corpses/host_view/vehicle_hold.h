// Vehicles as cargo holds: class, bounds, dummies, whether the load space can be seen, and where
// a placement slot lies in the world.
#pragma once
#include "corpses/core/cargo.h"
#include "corpses/core/carry_math.h"
#include "corpses/core/trunk_placing.h"

namespace mod_rored {

// kCargoNone unless a valid ordinary automobile; then the model table, else the collision box.
int ClassifyVehicle(const void* vehicle);
core::CargoLayout ComputeCarCapacity(const void* vehicle);
bool IsWindowedCargoVehicle(const void* vehicle);
// The model's collision box when valid and usable, else the default box; returns whether the
// model's box was used.
bool GetVehicleBounds(const void* vehicle, core::Bounds& out);
bool GetVehicleDummyPos(const void* vehicle, int index, core::Vec3& out);

// Everything the trunk pass needs of one valid vehicle, read (and probed) once per frame: its
// frame, layout and whether its load space can be seen now.
struct VehicleHold : core::HeldVehicle {
    core::Bounds bounds;
    int cargoClass;
};
// False when the vehicle's transform does not read.
bool ReadVehicleHold(const void* vehicle, VehicleHold& out);

}  // namespace mod_rored
