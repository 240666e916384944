// The spawner's view of the host: objects behind script handles, pool usage, turret seating.
#include "spawner/host_view.h"

#include "common/host/clock.h"
#include "common/host/entity.h"
#include "common/host/object.h"
#include "common/host/ped_state.h"
#include "common/host/pedlink.h"
#include "common/host/pools.h"
#include "common/host/scripthandles.h"
#include "common/host/spawnpools.h"
#include "common/host/world.h"
#include "common/probes.h"
#include "spawner/core/monitor_passes.h"
#include "spawner/core/turret.h"

namespace mod_spawner {

namespace {

constexpr std::int32_t kLargestEntityPool = 10000;
constexpr std::int32_t kLargestCountedPool = 0x8000;
// Tested as a bit: flag bytes 0x80 and 0x85 both count as free, 0x05 does not.
constexpr std::uint8_t kSlotFree = 0x80;

// Resolves the handle, then checks the resulting pointer against the live peds, so a handle that
// outlived its ped gives null instead of a stale object.
void* LivePed(std::int32_t handle) {
    if (handle == 0) return nullptr;
    void* ped = host::scripthandles::PedFromHandle(handle);
    return host::pools::IsLivePed(ped) ? ped : nullptr;
}

void* LiveVehicle(std::int32_t handle) {
    if (handle == 0) return nullptr;
    void* vehicle = host::scripthandles::VehicleFromHandle(handle);
    return host::pools::IsLiveEntity(host::pools::VehiclePool(), vehicle, host::pools::kVehicleSlot, kLargestEntityPool)
               ? vehicle
               : nullptr;
}

// Null when the entity has no plausible matrix; callers must handle that case, as PositionOf does.
void* MatrixOf(const void* entity) {
    void* matrix = host::entity::Matrix(entity);
    return fk::IsPlausiblePtr(matrix) ? matrix : nullptr;
}

core::Vec3 ToVec(const host::RwV3d& v) { return {v.x, v.y, v.z}; }
host::RwV3d ToRw(const core::Vec3& v) { return {v.x, v.y, v.z}; }

// The matrix position wins when there is a matrix; the entity's own position field is the
// fallback.
core::Vec3 PositionOf(const void* entity) {
    if (const void* matrix = MatrixOf(entity)) {
        return ToVec(host::Field<host::RwV3d>(matrix, host::entity::kMatrixPosition));
    }
    return ToVec(host::Field<host::RwV3d>(entity, host::entity::kPosition));
}

core::Vec3 Row(const void* matrix, std::uint32_t offset) { return ToVec(host::Field<host::RwV3d>(matrix, offset)); }

// Free slots of a host pool {objects, flags, size}; size 0 and free 0 when it cannot be read.
void CountPool(host::Addr poolAddress, std::int32_t& freeSlots, std::int32_t& size) {
    // Zeroed first, so each early return below already leaves the answer for an unreadable pool.
    freeSlots = size = 0;
    // The address holds a pointer to the pool, not the pool itself, hence the extra read.
    const host::pools::Pool* pool = *reinterpret_cast<host::pools::Pool* const*>(poolAddress);
    if (!fk::IsPlausiblePtr(pool) || !fk::IsPlausiblePtr(pool->flags)) return;
    // Bounds the loop below: a garbage size would otherwise walk far beyond the flag array.
    if (pool->size < 1 || pool->size > kLargestCountedPool) return;
    size = pool->size;
    for (std::int32_t i = 0; i < size; ++i) {
        if (pool->flags[i] & kSlotFree) ++freeSlots;
    }
}

// The stored transform written into a resolved gunner and its vehicle.
void WriteTurret(const core::TurretSlot& turret, void* ped, void* vehicle) {
    // Offset and headings are written even if a matrix is missing; the rows need both matrices.
    host::pedlink::AttachOffset(ped) = ToRw(turret.offset);
    void* vehicleMatrix = MatrixOf(vehicle);
    // A forward row of (-1, 0, 0) gives atan2(1, 0) = pi/2. Without a matrix the heading stored in
    // the vehicle's placement is used.
    const float vehicleHeading = vehicleMatrix ? core::HeadingOf(Row(vehicleMatrix, host::entity::kMatrixForward))
                                               : host::Field<float>(vehicle, host::placement::kHeading);
    const float heading = core::TurretHeading(vehicleHeading, turret.rotation.z);
    host::Field<float>(ped, host::ped::kCurrentHeading) = heading;
    // Current and target heading get the same value, so no difference is left for the ped to turn
    // through.
    host::Field<float>(ped, host::ped::kTargetHeading) = heading;

    void* pedMatrix = MatrixOf(ped);
    if (!pedMatrix || !vehicleMatrix) return;
    const core::Axes vehicleAxes{Row(vehicleMatrix, host::entity::kMatrixRight),
                                 Row(vehicleMatrix, host::entity::kMatrixForward),
                                 Row(vehicleMatrix, host::entity::kMatrixUp)};
    // With zero rotation the gunner's rows equal the vehicle's.
    const core::Axes axes = core::TurretAxes(turret.rotation, vehicleAxes);
    host::Field<host::RwV3d>(pedMatrix, host::entity::kMatrixRight) = ToRw(axes.right);
    host::Field<host::RwV3d>(pedMatrix, host::entity::kMatrixForward) = ToRw(axes.forward);
    host::Field<host::RwV3d>(pedMatrix, host::entity::kMatrixUp) = ToRw(axes.up);
    // Comes last, so the host refreshes the ped from the finished rows.
    host::world::RefreshEntity(ped);
}

// Holds no data: methods resolve handles anew on each call and keep no host pointer between calls.
// One instance serves both the exports and the monitor.
class HostSpawnerWorld final : public core::SpawnerWorld {
public:
    bool FindPed(std::int32_t handle, core::PedView& out) override {
        void* ped = LivePed(handle);
        if (!ped) return false;
        // The raw ped pointer goes out for IsIdle, which does not check again that the ped is
        // live, so it should be used right after this lookup and not stored.
        out = {ped, host::ped::Health(ped), PositionOf(ped)};
        return true;
    }

    bool FindVehicle(std::int32_t handle, core::VehicleView& out) override {
        void* vehicle = LiveVehicle(handle);
        if (!vehicle) return false;
        out = {host::vehicle::Health(vehicle), PositionOf(vehicle)};
        return true;
    }

    bool IsIdle(const void* ped) override {
        const void* tasks = host::pedlink::TaskRecord(ped);
        // A ped whose task record cannot be read counts as busy, not idle.
        if (!fk::IsPlausiblePtr(tasks)) return false;
        for (int i = 0; i < host::pedlink::kTaskSlots; ++i) {
            // Slots are 4-byte pointers, so slot 2 lies 8 bytes after the first; one non-null slot
            // is enough to make the ped busy.
            if (host::Field<void*>(tasks, host::pedlink::kTaskSlotFirst + 4u * i)) return false;
        }
        return true;
    }

    // Each handle resolved once for the check and the write.
    core::TurretCheck ServeTurret(const core::TurretSlot& turret) override {
        void* vehicle = LiveVehicle(turret.vehHandle);
        void* ped = LivePed(turret.pedHandle);
        // The null tests stand first because the health and attachment reads need a live ped.
        // Health of exactly 0 counts as dead.
        if (!vehicle || !ped || host::ped::Health(ped) <= 0.0f || host::pedlink::AttachedTo(ped) != vehicle) {
            return core::TurretCheck::kOff;
        }
        // Checked after the kOff conditions, so a dead or detached gunner is dropped even when
        // flagged busy.
        if (host::pedlink::IsTurretBusy(ped)) return core::TurretCheck::kHold;
        WriteTurret(turret, ped, vehicle);
        return core::TurretCheck::kApply;
    }

    // Asks less than ServeTurret: both handles must resolve, but health, attachment and the busy
    // state are not looked at.
    void ApplyTurret(const core::TurretSlot& turret) override {
        void* ped = LivePed(turret.pedHandle);
        void* vehicle = LiveVehicle(turret.vehHandle);
        if (ped && vehicle) WriteTurret(turret, ped, vehicle);
    }

    // Nothing is cached: each call scans the flags of all four pools, so its cost grows with their
    // sizes.
    core::PoolCounts CountPools() override {
        core::PoolCounts p;
        CountPool(host::pools::kPedPool, p.freePeds, p.pedPoolSize);
        CountPool(host::pools::kVehiclePool, p.freeVehs, p.vehPoolSize);
        CountPool(host::pools::kPool3, p.freePool3, p.pool3Size);
        CountPool(host::pools::kPool4, p.freePool4, p.pool4Size);
        return p;
    }
};

HostSpawnerWorld g_world;

}  // namespace

core::SpawnerWorld& HostWorld() { return g_world; }

// Passes the concrete final class instead of the SpawnerWorld interface, which lets the lookups be
// bound at compile time.
void RunHostMonitor(core::SpawnerState& s, std::int32_t now) { core::RunMonitorWith(s, g_world, now); }

std::int32_t Now() { return static_cast<std::int32_t>(host::clock::GameTimeMs()); }

}  // namespace mod_spawner
