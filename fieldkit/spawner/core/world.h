// What the spawner needs to know about the host world, behind script handles.
#pragma once
#include <cstdint>

#include "slots.h"

namespace mod_spawner::core {

struct PedView {
    const void* object;  // opaque to the spawner, handed back to IsIdle
    float health;
    Vec3 pos;
};

struct VehicleView {
    float health;
    Vec3 pos;
};

// Free slots and sizes of the four host pools the spawn and cleanup decisions watch; a pool that
// cannot be read has size 0 and free 0.
struct PoolCounts {
    std::int32_t freePeds, pedPoolSize;
    std::int32_t freeVehs, vehPoolSize;
    std::int32_t freePool3, pool3Size;
    std::int32_t freePool4, pool4Size;
};

enum class TurretCheck {
    kOff,    // handles gone, gunner dead or no longer attached to the vehicle: stop applying
    kHold,   // the gunner is busy this frame: keep the turret, do not apply
    kApply,
};

class SpawnerWorld {
public:
    // False when the handle is 0 or does not resolve to a live object.
    virtual bool FindPed(std::int32_t handle, PedView& out) = 0;
    virtual bool FindVehicle(std::int32_t handle, VehicleView& out) = 0;
    // The ped has no active task.
    virtual bool IsIdle(const void* pedObject) = 0;
    // A stored turret this frame: kOff or kHold as checked, kApply once its transform was written
    // into the gunner (as ApplyTurret does).
    virtual TurretCheck ServeTurret(const TurretSlot& turret) = 0;
    // Writes the turret transform into the gunner; nothing when a handle does not resolve.
    virtual void ApplyTurret(const TurretSlot& turret) = 0;
    virtual PoolCounts CountPools() = 0;

protected:
    ~SpawnerWorld() = default;
};

}  // namespace mod_spawner::core
