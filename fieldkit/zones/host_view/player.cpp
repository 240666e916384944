// The player ped and its vehicle, read with every pointer probed.
#include "zones/host_view.h"

#include "common/host/entity.h"
#include "common/host/ped_stats.h"
#include "common/host/pools.h"
#include "common/host/vehicle_class.h"
#include "common/host/world.h"
#include "common/probes.h"

namespace mod_zones {

namespace {

// Upper limit handed to the pool check that decides whether the vehicle pointer is a live slot.
constexpr std::int32_t kVehiclePoolLimit = 10000;
// Ammo is read for slots 2 to 8 inclusive; for other slots slotAmmo keeps the value set by the
// reset in SamplePlayer.
constexpr int kFirstAmmoSlot = 2;
constexpr int kLastAmmoSlot = 8;

// One bad axis rejects the whole position, z included, although only x and y are passed on.
bool IsFinitePosition(const host::RwV3d& p) {
    return fk::IsFiniteHostFloat(p.x) && fk::IsFiniteHostFloat(p.y) && fk::IsFiniteHostFloat(p.z);
}

// From the matrix when the entity has one, else from its placement.
host::RwV3d EntityPosition(const void* entity) {
    const void* matrix = host::entity::Matrix(entity);
    if (fk::IsPlausiblePtr(matrix)) return host::Field<host::RwV3d>(matrix, host::entity::kMatrixPosition);
    return host::Field<host::RwV3d>(entity, host::entity::kPosition);
}

}  // namespace

// Both outputs are reset first. A false return can still leave refs.ped set, when the ped was
// found but its position was not finite, so callers must go by the return value.
bool SamplePlayer(PlayerSample& out, PlayerRefs& refs) {
    out = {};
    refs = {};
    void* ped = host::world::FindPlayerPed();
    if (!fk::IsPlausiblePtr(ped)) return false;
    refs.ped = ped;

    const bool inVehicle = host::ped::InVehicle(ped);
    void* vehicle = inVehicle ? host::ped::Vehicle(ped) : nullptr;
    host::RwV3d position{};
    bool placed = false;
    // The vehicle's position is preferred. An implausible pointer or a non-finite position falls
    // back to the ped, and only a failure there ends the sample.
    if (vehicle && fk::IsPlausiblePtr(vehicle)) {
        position = EntityPosition(vehicle);
        placed = IsFinitePosition(position);
    }
    if (!placed) {
        position = EntityPosition(ped);
        if (!IsFinitePosition(position)) return false;
    }
    out.x = position.x;
    out.y = position.y;

    out.health = host::ped::Health(ped);
    out.maxHealth = host::ped::MaxHealth(ped);
    out.weaponSlot = host::ped::ActiveWeaponSlot(ped);
    if (out.weaponSlot >= kFirstAmmoSlot && out.weaponSlot <= kLastAmmoSlot) {
        out.slotAmmo = host::ped::SlotTotalAmmo(ped, out.weaponSlot);
    }

    out.inVehicle = inVehicle;
    // This is stricter than the position read above: the vehicle must be a live pool slot before
    // its details are read or its pointer kept. Otherwise inVehicle can be true while refs.vehicle
    // stays null, and WriteFrameHealth leaves the vehicle alone.
    if (inVehicle && host::pools::IsLiveEntity(host::pools::VehiclePool(), vehicle, host::pools::kVehicleSlot, kVehiclePoolLimit)) {
        refs.vehicle = vehicle;
        out.vehicle = {true,
                       reinterpret_cast<std::uintptr_t>(vehicle),
                       static_cast<int>(host::vehicle::Class(vehicle)),
                       static_cast<int>(host::vehicle::Subclass(vehicle)),
                       host::vehicle::Model(vehicle),
                       host::vehicle::Health(vehicle)};
    }
    return true;
}

}  // namespace mod_zones
