/*
 * Reads one frame's input from the host and writes the player's heading back. SampleFrame first
 * fills mode, pause and clock, then checks the player, and only for a living player in an
 * unpaused, non-clearing frame goes on to weapon, vehicle, position, buttons and targets. Pointers
 * from the host pass a range check and, for peds and vehicles, a pool check before their fields
 * are read. The target list lives in a static array, so calls must not overlap and the list lasts
 * until the next sample.
 */
#include "fixcam/host_view.h"

#include <windows.h>

#include <cmath>

#include "common/host/clock.h"
#include "common/host/entity.h"
#include "common/host/mouse.h"
#include "common/host/ped_state.h"
#include "common/host/pools.h"
#include "common/host/world.h"
#include "common/probes.h"

namespace mod_fixcam {

namespace {

constexpr std::uintptr_t kLowestAccepted = 0x100000;
constexpr std::uintptr_t kHighestAccepted = 0x7FFEFFFF;
constexpr std::int32_t kVehiclePoolLimit = 10000;
constexpr float kAliveHealth = 0.5f;   // the player counts as alive above this
constexpr float kTargetHealth = 1.0f;  // a ped can be aimed at above this
constexpr int kHighestWeaponSlot = 12;
// In this mode the detailed sample is skipped, so the core gets the input's defaults for position,
// buttons and targets.
constexpr int kModeClearAim = 2;

// The order matters: the pool check runs only on addresses inside the accepted range.
bool IsAcceptedPed(const void* ped) { return IsAcceptedPointer(ped) && host::pools::IsLivePed(ped); }

// Looks the pointer up in the vehicle pool, so a stale pointer to a freed slot is not followed.
bool IsAcceptedVehicle(const void* vehicle) {
    namespace p = host::pools;
    return IsAcceptedPointer(vehicle) && p::IsLiveEntity(p::VehiclePool(), vehicle, p::kVehicleSlot, kVehiclePoolLimit);
}

// Matrix position (and heading from its forward row) when the entity has a matrix, else its
// plain position (the heading is left as it is).
core::Vec3 EntityPosition(const void* entity, float* heading) {
    if (void* matrix = host::entity::Matrix(entity); IsAcceptedPointer(matrix)) {
        const auto forward = host::Field<host::RwV3d>(matrix, host::entity::kMatrixForward);
        // The sign of x makes heading 0 face +y and pi/2 face -x. CollectTargets passes null
        // because it needs no heading.
        if (heading) *heading = std::atan2(-forward.x, forward.y);
        return host::Field<host::RwV3d>(matrix, host::entity::kMatrixPosition);
    }
    return host::Field<host::RwV3d>(entity, host::entity::kPosition);
}

// Has the signature of LineTestFn so the core can call it without knowing the host; hit stays
// untouched on false.
bool LineTest(void*, const core::Vec3& from, const core::Vec3& to, bool vehicles, core::Vec3* hit) {
    host::CColPoint point{};
    void* entity = nullptr;
    if (!host::world::ProcessLineOfSight(from, to, point, &entity, true, vehicles, false, true, false, false, true,
                                         false)) {
        return false;
    }
    *hit = point.point;
    return true;
}

// Live peds other than the player with finite health above kTargetHealth and a finite position.
int CollectTargets(const void* player, core::Vec3* out) {
    host::pools::Pool* pool = *host::pools::PedPool();
    // Also covers a pool that does not exist yet: its null pointer fails the range check before
    // size is read.
    if (!IsAcceptedPointer(pool) || pool->size < 1 || pool->size > host::pools::kMaxPedPoolSize) return 0;
    int count = 0;
    // Stops at the end of the pool or at kMaxTargets accepted peds, whichever comes first, so out
    // cannot overflow.
    for (int i = 0; i < pool->size && count < core::kMaxTargets; ++i) {
        void* ped = pool->objects + static_cast<std::size_t>(i) * host::pools::kPedSlot;
        if (ped == player || !IsAcceptedPed(ped)) continue;
        const float health = host::ped::Health(ped);
        // NaN fails every comparison, so the threshold alone would accept it.
        if (!fk::IsFiniteHostFloat(health) || health <= kTargetHealth) continue;
        const core::Vec3 p = EntityPosition(ped, nullptr);
        if (IsFinite(p)) out[count++] = p;
    }
    return count;
}

// Masks the bit for being down at this moment and ignores the one for a press since the last
// query.
bool KeyDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

// The player's situation: weapon, vehicle, position and heading, buttons, mouse and targets.
void SampleAlivePlayer(void* player, core::FrameInput& in) {
    // Outlives the call because in.targets still points here when the core runs.
    static core::Vec3 targets[core::kMaxTargets];
    in.inVehicle = (host::Field<std::uint32_t>(player, host::ped::kStateFlags) & host::ped::kInVehicleFlag) != 0;
    in.weaponSlot = host::ped::ActiveWeaponSlot(player);
    // Slots above the highest known one give type 0, which gets the default weapon handling.
    in.weaponType = in.weaponSlot <= kHighestWeaponSlot ? host::ped::WeaponTypeInSlot(player, in.weaponSlot) : 0;
    void* vehicle = in.inVehicle ? host::ped::Vehicle(player) : nullptr;
    const bool vehicleOk = vehicle && IsAcceptedVehicle(vehicle);
    if (vehicleOk) {
        const auto vehicleClass = host::Field<std::int32_t>(vehicle, host::vehicle::kClassValue);
        in.vehicleKind = core::VehicleKind(host::entity::Model(vehicle), vehicleClass);
    }
    // Falls back to the player so that there is always an entity to read, even when the vehicle
    // was rejected.
    const void* followed = vehicleOk ? vehicle : player;
    // EntityPosition overwrites this only when it finds a matrix; otherwise the player's own
    // heading stands, even for a vehicle.
    float heading = host::Field<float>(player, host::ped::kCurrentHeading);
    in.followed = EntityPosition(followed, &heading);
    in.heading = fk::IsFiniteHostFloat(heading) ? heading : 0.0f;
    // A player flagged as in a vehicle whose pointer was rejected gets false here, although the
    // fallback position may be finite.
    in.positionFinite = (!in.inVehicle || vehicleOk) && IsFinite(in.followed);
    in.rightButton = KeyDown(VK_RBUTTON) || host::mouse::RightButton();
    in.leftButton = KeyDown(VK_LBUTTON) || host::mouse::LeftButton();
    in.mouseDx = host::mouse::MoveX();
    in.mouseDy = host::mouse::MoveY();
    in.targets = targets;
    in.targetCount = CollectTargets(player, targets);
    in.lineTest = &LineTest;
}

}  // namespace

bool IsAcceptedPointer(const void* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return a >= kLowestAccepted && a <= kHighestAccepted;
}

// Expects a freshly constructed input, since fields that are skipped are not cleared. The returned
// ped may have failed the checks; playerAlive tells whether it passed.
void* SampleFrame(int mode, core::FrameInput& in) {
    in.mode = mode;
    in.paused = host::clock::IsPaused() || host::clock::IsMenuShown();
    in.nowMs = host::clock::GameTimeMs();
    void* player = host::world::FindPlayerPed();
    if (IsAcceptedPed(player)) {
        const float health = host::ped::Health(player);
        in.playerAlive = fk::IsFiniteHostFloat(health) && health > kAliveHealth;
    }
    if (in.playerAlive && !in.paused && mode != kModeClearAim) SampleAlivePlayer(player, in);
    return player;
}

// Does not check the pointer, so the player must be the accepted ped of the same frame.
void WritePlayerHeading(void* player, float heading) {
    host::Field<float>(player, host::ped::kCurrentHeading) = heading;
    host::Field<float>(player, host::ped::kTargetHeading) = heading;
}

}  // namespace mod_fixcam
