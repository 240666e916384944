// The host as corpse handling sees it, and the only room that reads host memory or calls host
// routines: validity probes, transforms, the shared corpse state switches, pad and clock, bones
// and skeletons, world queries, vehicles as cargo holds (host_view/vehicle_hold.h) and the burn
// host (host_view/burn_host.cpp).
#pragma once
#include <cstdint>

#include "common/geom.h"
#include "corpses/core/burn.h"
#include "corpses/core/carry_math.h"
#include "corpses/host_view/vehicle_hold.h"

namespace fk {
class ProbeCache;
}

namespace mod_rored {

struct PedMeshMetrics;

// Host memory probes made inside a hook or a per-frame script call remember the memory regions
// they learnt about (fk::ProbeCache), so their number per frame does not grow with the number of
// bodies. A step asks afresh each time it runs; the skeleton updates and mesh drawing of one
// frame share one cache, and the burn calls of the mission script another, both forgotten by
// every post-world hook, before the host runs its frame (or, without that hook, at every skeleton
// update and every script call). Outside these scopes every probe asks the system.
enum class ProbeScope { kStep, kRender, kScript };

class CachedProbes {
public:
    // `fresh`: the scope's cache forgets what it learnt before.
    CachedProbes(ProbeScope scope, bool fresh);
    ~CachedProbes();
    CachedProbes(const CachedProbes&) = delete;
    CachedProbes& operator=(const CachedProbes&) = delete;

private:
    fk::ProbeCache* saved_;
};

// The caches shared across one frame are forgotten: the host's frame may have released memory.
void ForgetFrameProbes();

// A live slot of the ped or of the vehicle pool.
bool IsValidPed(const void* ped);
bool IsValidVehicle(const void* vehicle);
// Above 0xFFFF, 36 readable bytes, method table above 0x3FFFFF, model index at most 19999.
bool IsPlausibleEntity(const void* entity);

// Position and unit axes; false when the matrix is unreadable or the position not finite.
bool ReadEntityTransform(const void* entity, core::BodyFrame& out);
// Writes pose and heading of a valid ped at a finite position, zeroes its speeds, refreshes its
// render frame and, when `relink`, re-inserts it into the world.
void WritePedTransformLocked(void* ped, const core::BodyFrame& pose, bool relink);
// The same with the heading of `pose.fwd` already known (stored bodies keep theirs).
void WritePedPoseWithHeading(void* ped, const core::BodyFrame& pose, float heading, bool relink);

void SetCorpseAnimFrozen(void* ped, bool frozen);
void ApplyTrunkPhysicsLock(void* ped, bool locked);
void ReleaseCorpseLocked(void* ped);
void SetVisible(void* entity, bool visible);
bool IsVisible(const void* entity);

// Clump of a valid ped when readable for 32 bytes, else null.
void* ReadableClump(void* ped);

// The host is the executable this module knows (1.0 US).
bool IsSupportedHost();

// Host frame: the game-load flag, the pause flags and the time step (1/50 s units).
bool IsStartingGame();
bool IsPaused();
float HostTimeStep();

// The first player pad: the eight button words to zero, the six disable flags on or off.
void ClearPadButtons();
void SetPadActionsDisabled(bool disabled);

// Heads and bleeding: +0x46D bit 0x80 and +0x478 bit 0x20.
bool IsHeadless(void* ped);
bool HasBleedEnded(void* ped);
void EndBleed(void* ped);
// Clears the stored-corpse bit and settles the skeleton (the skeleton hook on a stored corpse).
void PrepareStoredCorpseSkeleton(void* ped);
// Pushes the entity's matrix into its render frame (the host's two routines, in order).
void RefreshRenderFrame(void* entity);
// The host's two skeleton-settling routines, in order: before a pose is frozen or forced.
void SettleSkeleton(void* ped);
// World position of a bone; components may be non-finite.
core::Vec3 BonePosition(void* ped, int boneId);

// Skeleton update work on a valid ped (host_view/skeleton_pose.cpp).
void CollapseHeadBonesIfHeadless(void* ped);
// The carrier's axes saved by the last carry pass.
struct ArmFrame {
    core::Vec3 right, up, fwd;
};
// Bends the left arm chain about `carrier.fwd`, moving `smoothTheta` one step towards the angle
// that lifts the palm `palmAboveShoulder` above the shoulder.
void ApplyArmBend(void* ped, const ArmFrame& carrier, float palmAboveShoulder, float& smoothTheta);
void MeasurePedWaistMesh(void* ped, PedMeshMetrics& metrics);

// World queries (host_view/world_queries.cpp).
struct LineHit {
    bool hit;
    fk::geom::Vec3 point, normal;
};
// Buildings, vehicles and objects (peds not tested) with `ignored` skipped; `seeThrough` sets the
// see-through flag.
LineHit TestLine(fk::geom::Vec3 from, fk::geom::Vec3 to, void* ignored, bool seeThrough);
bool WaterLevelAt(core::Vec3 at, float& level);
// The interior area of an entity.
int AreaOf(const void* entity);
// The entity a guard's line of sight skips: its vehicle when it sits in a valid one, else itself.
void* SightIgnoredEntity(void* guard);

// Burn slots as the host shows them: fires, smoke, scorch marks, the char render callback.
core::BurnHost& HostBurns();

}  // namespace mod_rored
