/*
 * Reads and changes peds and other entities directly in host memory, and passes the simpler
 * questions on to the host wrappers. Matrix and clump pointers found there are tested for
 * plausibility and access before use; a failed test turns a read into false or null and a write
 * into nothing done. The pose writers end in one routine that fixes the order of matrix, headings,
 * speeds, render frame and world, while locking and releasing a corpse share the flag masks below.
 */
#include "corpses/host_view.h"
#include "corpses/host_view/probing.h"

#include <cmath>

#include "common/host/entity.h"
#include "common/host/clock.h"
#include "common/host/memory.h"
#include "common/host/pad.h"
#include "common/host/ped_body.h"
#include "common/host/physical.h"
#include "common/host/pools.h"
#include "common/host/skeleton.h"
#include "common/host/types.h"
#include "common/host/version.h"
#include "common/host/timestep.h"
#include "common/host/world.h"
#include "common/probes.h"

namespace mod_rored {

namespace {

using core::Vec3;

constexpr std::uint32_t kMatrixBytes = 0x3C;  // three rows and the position
constexpr std::uint32_t kEntityHeadBytes = 36;
constexpr std::uint32_t kLowestMethodTable = 0x3FFFFF;
constexpr std::int16_t kHighestModel = 19999;

// Physics masks of a stored or flying corpse and of one given back to the host.
constexpr std::uint32_t kLockKeepMask = 0xE7FFFEF5u;
constexpr std::uint32_t kLockSetMask = 0x00FE30F4u;
// Releasing clears exactly the bits that locking sets, and sets three of the five that locking
// clears. Flags of 0 become 0x00FE30F4 when locked and 0x1000000A when released; 0x08000000 and
// 0x00000100 stay clear after a release.
constexpr std::uint32_t kUnlockKeepMask = 0xFF01CF0Bu;
constexpr std::uint32_t kUnlockSetMask = 0x1000000Au;
constexpr float kStoredHealth = 100.0f;


std::uint8_t& EntityFlags(void* e) { return host::Field<std::uint8_t>(e, host::entity::kFlags); }

}  // namespace

bool IsValidPed(const void* ped) { return host::pools::IsLivePed(ped); }
bool IsValidVehicle(const void* vehicle) { return host::pools::IsLiveVehicle(vehicle); }

// The order matters: the address and the read access are tested before the fields behind them are
// read.
bool IsPlausibleEntity(const void* entity) {
    if (reinterpret_cast<std::uintptr_t>(entity) <= 0xFFFF) return false;
    if (!Readable(entity, kEntityHeadBytes)) return false;
    return host::Field<std::uint32_t>(entity, host::entity::kMethodTable) > kLowestMethodTable &&
           host::entity::Model(entity) <= kHighestModel;
}

bool ReadEntityTransform(const void* entity, core::BodyFrame& out) {
    void* matrix = host::entity::Matrix(entity);
    if (matrix) {
        if (!fk::IsPlausiblePtr(matrix) || !Readable(matrix, kMatrixBytes)) return false;
        out.pos = host::Field<host::RwV3d>(matrix, host::entity::kMatrixPosition);
        // A false return from here on leaves the position already written, so callers must not use
        // the output then.
        if (!core::IsFinite(out.pos)) return false;
        out.right = core::UnitAxis(host::Field<host::RwV3d>(matrix, host::entity::kMatrixRight));
        out.fwd = core::UnitAxis(host::Field<host::RwV3d>(matrix, host::entity::kMatrixForward));
        out.up = core::UnitAxis(host::Field<host::RwV3d>(matrix, host::entity::kMatrixUp));
        return true;
    }
    // Without a matrix the axes come from the heading in radians: 0 gives right (1, 0, 0) and
    // forward (0, 1, 0), a quarter turn gives right (0, 1, 0) and forward (-1, 0, 0).
    out.pos = host::Field<host::RwV3d>(entity, host::entity::kPosition);
    if (!core::IsFinite(out.pos)) return false;
    const float heading = host::Field<float>(entity, host::pedbody::kHeadingWithoutMatrix);
    out.right = {std::cos(heading), std::sin(heading), 0};
    out.fwd = {-std::sin(heading), std::cos(heading), 0};
    out.up = {0, 0, 1};
    return true;
}

void WritePedTransformLocked(void* ped, const core::BodyFrame& pose, bool relink) {
    WritePedPoseWithHeading(ped, pose, core::HeadingOf(pose.fwd), relink);
}

void WritePedPoseWithHeading(void* ped, const core::BodyFrame& pose, float heading, bool relink) {
    if (!IsValidPed(ped) || !core::IsFinite(pose.pos)) return;
    void* matrix = host::entity::Matrix(ped);
    if (matrix) {
        if (!fk::IsPlausiblePtr(matrix) || !Writable(matrix, kMatrixBytes)) return;
        host::Field<host::RwV3d>(matrix, host::entity::kMatrixRight) = pose.right;
        host::Field<host::RwV3d>(matrix, host::entity::kMatrixForward) = pose.fwd;
        host::Field<host::RwV3d>(matrix, host::entity::kMatrixUp) = pose.up;
        host::Field<host::RwV3d>(matrix, host::entity::kMatrixPosition) = pose.pos;
    } else {
        // With no matrix the axes of the pose have no place to go; only position and heading are
        // kept.
        host::Field<host::RwV3d>(ped, host::entity::kPosition) = pose.pos;
    }
    if (core::IsFinite(heading)) host::pedbody::SetHeadings(ped, heading);
    host::physical::ZeroSpeeds(ped);
    // The render frame takes its values from the matrix, so this has to follow the writes above.
    host::world::RefreshEntity(ped);
    if (relink) host::physical::ReinsertIntoWorld(ped);
}

bool IsSupportedHost() { return host::version::IsUs10(); }

bool IsStartingGame() { return host::clock::IsStartingGame(); }
bool IsPaused() { return host::clock::IsPaused(); }
float HostTimeStep() { return host::timestep::TimeStep(); }

void ClearPadButtons() { host::pad::ClearButtons(); }
void SetPadActionsDisabled(bool disabled) { host::pad::SetActionsDisabled(disabled); }

bool IsHeadless(void* ped) { return host::pedbody::IsHeadless(ped); }
bool HasBleedEnded(void* ped) { return host::pedbody::HasBleedEnded(ped); }
void EndBleed(void* ped) { host::pedbody::EndBleed(ped); }

void PrepareStoredCorpseSkeleton(void* ped) {
    host::pedbody::ClearStoredCorpseBit(ped);
    host::pedbody::SettleSkeleton(ped);
}

void RefreshRenderFrame(void* entity) { host::world::RefreshEntity(entity); }
void SettleSkeleton(void* ped) { host::pedbody::SettleSkeleton(ped); }

core::Vec3 BonePosition(void* ped, int boneId) {
    const host::RwV3d p = host::world::BonePosition(ped, boneId);
    return {p.x, p.y, p.z};
}

void* ReadableClump(void* ped) {
    void* clump = host::skeleton::Clump(ped);
    if (!fk::IsPlausiblePtr(clump) || !Readable(clump, 32)) return nullptr;
    return clump;
}

void SetCorpseAnimFrozen(void* ped, bool frozen) {
    if (!IsValidPed(ped)) return;
    // Settling comes before the pause, so that the paused pose is the settled one; it runs even
    // when the clump turns out unreadable.
    if (frozen) host::pedbody::SettleSkeleton(ped);
    void* clump = ReadableClump(ped);
    if (!clump) return;
    if (frozen) {
        host::skeleton::PauseClumpAnimations(clump);
    } else {
        host::skeleton::ResumeClumpAnimations(clump);
    }
}

// Can be repeated on a locked body, as the trunk pass does every frame: the masks give the same
// flags again and health is set back to 100. Unlocking leaves health as it is.
void ApplyTrunkPhysicsLock(void* ped, bool locked) {
    if (!IsValidPed(ped)) return;
    std::uint32_t& physics = host::physical::Flags(ped);
    if (locked) {
        host::pedbody::ClearStoredCorpseBit(ped);
        EntityFlags(ped) &= static_cast<std::uint8_t>(~host::physical::kEntityCollisionBit);
        physics = (physics & kLockKeepMask) | kLockSetMask;
        host::ped::Health(ped) = kStoredHealth;
        host::pedbody::ClearLockBit(ped);
    } else {
        EntityFlags(ped) |= host::physical::kEntityCollisionBit;
        physics = (physics & kUnlockKeepMask) | kUnlockSetMask;
    }
}

// Makes no check of its own: the caller must pass a live entity.
void SetVisible(void* entity, bool visible) {
    if (visible) {
        EntityFlags(entity) |= host::physical::kEntityVisibleBit;
    } else {
        EntityFlags(entity) &= static_cast<std::uint8_t>(~host::physical::kEntityVisibleBit);
    }
}

bool IsVisible(const void* entity) {
    return (host::Field<std::uint8_t>(entity, host::entity::kFlags) & host::physical::kEntityVisibleBit) != 0;
}

// Ends the paused animation, the physics lock and the hidden state of a body parked out of sight.
// Re-insertion comes last, so the world takes the body in with its flags already changed.
void ReleaseCorpseLocked(void* ped) {
    if (!IsValidPed(ped)) return;
    if (void* clump = ReadableClump(ped)) host::skeleton::ResumeClumpAnimations(clump);
    ApplyTrunkPhysicsLock(ped, false);
    SetVisible(ped, true);
    host::physical::ReinsertIntoWorld(ped);
}

}  // namespace mod_rored
