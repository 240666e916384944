// mod_fixcam: the fixed cinematic camera. No host hook: the script calls FixCam_ComputeFrame every
// frame and applies the seven numbers it returns.
#include <windows.h>

#include <cmath>

#include "common/export.h"
#include "common/host/clock.h"
#include "common/host/entity.h"
#include "common/host/mouse.h"
#include "common/host/ped_state.h"
#include "common/host/pools.h"
#include "common/host/world.h"
#include "common/inipath.h"
#include "common/probes.h"
#include "core/fixcam_frame.h"
#include "frame/goal_state.h"
#include "frame/module.h"

namespace mod_fixcam {

namespace {

// Shared by the exports below, which touch it only while holding g_module's lock.
core::State g_state;

// Pointers this module accepts: 0x100000 .. 0x7FFEFFFF.
bool IsAcceptedPointer(const void* p) {
    // A range test only: it rules out null and low or very high addresses but does not show that
    // the memory is readable.
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return a >= 0x100000 && a <= 0x7FFEFFFF;
}

// The range test comes first, so the pool check is never given null or an out-of-range address.
bool IsAcceptedPed(const void* ped) {
    return IsAcceptedPointer(ped) && host::pools::IsLivePed(ped);
}

bool IsAcceptedVehicle(const void* vehicle) {
    return IsAcceptedPointer(vehicle) &&
           host::pools::IsLiveEntity(host::pools::VehiclePool(), vehicle, host::pools::kVehicleSlot, 10000);
}

// Without an accepted matrix the heading is left alone, so the caller must put a usable value
// there beforehand. A null heading asks for the position only.
core::Vec3 EntityPosition(const void* entity, float* heading) {
    if (void* matrix = host::entity::Matrix(entity); IsAcceptedPointer(matrix)) {
        const auto forward = host::Field<host::RwV3d>(matrix, host::entity::kMatrixForward);
        // A forward vector of (0, 1) gives 0 and (-1, 0) gives pi/2, the inverse of Forward in the
        // shot code.
        if (heading) *heading = std::atan2(-forward.x, forward.y);
        const auto p = host::Field<host::RwV3d>(matrix, host::entity::kMatrixPosition);
        return {p.x, p.y, p.z};
    }
    const auto p = host::Field<host::RwV3d>(entity, host::entity::kPosition);
    return {p.x, p.y, p.z};
}

// Adapts the host's line-of-sight call to LineTestFn. The context is unused, and the hit is
// written only when true is returned.
bool LineTest(void*, const core::Vec3& from, const core::Vec3& to, bool vehicles, core::Vec3* hit) {
    host::CColPoint point{};
    void* entity = nullptr;
    const host::RwV3d a{from.x, from.y, from.z}, b{to.x, to.y, to.z};
    if (!host::world::ProcessLineOfSight(a, b, point, &entity, true, vehicles, false, true, false, false, true, false)) {
        return false;
    }
    *hit = {point.point.x, point.point.y, point.point.z};
    return true;
}

// Live peds other than the player with finite health above 1 and a finite position.
int CollectTargets(const void* player, core::Vec3* out) {
    host::pools::Pool* pool = *host::pools::PedPool();
    // An implausible pool pointer or size yields no targets, so the loop never walks a pool that
    // is not set up.
    if (!IsAcceptedPointer(pool) || pool->size < 1 || pool->size > host::pools::kMaxPedPoolSize) return 0;
    int count = 0;
    for (int i = 0; i < pool->size && count < core::kMaxTargets; ++i) {
        void* ped = pool->objects + static_cast<std::size_t>(i) * host::pools::kPedSlot;
        // The loop visits raw slots, so unused ones have to be rejected here before their fields
        // are read.
        if (ped == player || !IsAcceptedPed(ped)) continue;
        const float health = host::ped::Health(ped);
        // The finiteness test is needed because NaN <= 1 is false, which would let a ped with NaN
        // health through.
        if (!fk::IsFiniteHostFloat(health) || health <= 1.0f) continue;
        const core::Vec3 p = EntityPosition(ped, nullptr);
        if (IsFinite(p)) out[count++] = p;
    }
    return count;
}

// The high bit means the key is down now; the low bit, which reports an earlier press, is masked
// out.
bool KeyDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

int ComputeFrameLocked(float* out, int mode) {
    core::FrameInput in;
    // Mode, pause and time are filled in even without a player, because the core runs every frame
    // and still has to return a code.
    in.mode = mode;
    in.paused = host::clock::IsPaused() || host::clock::IsMenuShown();
    in.nowMs = host::clock::GameTimeMs();

    void* player = host::world::FindPlayerPed();
    // Static because in.targets points to it and the array is large for a stack. The module lock
    // keeps two callers from sharing it, and the entries hold only for this frame.
    static core::Vec3 targets[core::kMaxTargets];
    if (IsAcceptedPed(player)) {
        const float health = host::ped::Health(player);
        in.playerAlive = fk::IsFiniteHostFloat(health) && health > 0.5f;
    }
    // When this is skipped, the input keeps its defaults: no finite position, no targets and no
    // line test.
    if (in.playerAlive && !in.paused && mode != 2) {
        in.inVehicle = (host::Field<std::uint32_t>(player, host::ped::kStateFlags) & host::ped::kInVehicleFlag) != 0;
        in.weaponSlot = host::ped::ActiveWeaponSlot(player);
        // A slot above 12 is not looked up and counts as weapon type 0.
        in.weaponType = in.weaponSlot <= 12 ? host::ped::WeaponTypeInSlot(player, in.weaponSlot) : 0;
        void* vehicle = in.inVehicle ? host::ped::Vehicle(player) : nullptr;
        const bool vehicleOk = vehicle && IsAcceptedVehicle(vehicle);
        // For a rejected vehicle the kind stays 0 and its fields are never read.
        if (vehicleOk) {
            in.vehicleKind = core::VehicleKind(host::entity::Model(vehicle),
                                               host::Field<std::int32_t>(vehicle, host::vehicle::kClassValue));
        }
        const void* followed = vehicleOk ? vehicle : player;
        // Loaded first as the fallback that EntityPosition leaves in place when the followed
        // entity has no matrix.
        float heading = host::Field<float>(player, host::ped::kCurrentHeading);
        in.followed = EntityPosition(followed, &heading);
        in.heading = fk::IsFiniteHostFloat(heading) ? heading : 0.0f;
        // With the vehicle flag set but the vehicle rejected, the followed point is the player's
        // own position; this then marks it as unusable instead of framing it as a vehicle.
        in.positionFinite = (!in.inVehicle || vehicleOk) && IsFinite(in.followed);
        // Either source counts, the system's key state or the host's mouse state.
        in.rightButton = KeyDown(VK_RBUTTON) || host::mouse::RightButton();
        in.leftButton = KeyDown(VK_LBUTTON) || host::mouse::LeftButton();
        in.mouseDx = host::mouse::MoveX();
        in.mouseDy = host::mouse::MoveY();
        in.targets = targets;
        in.targetCount = CollectTargets(player, targets);
        in.lineTest = &LineTest;
    }

    core::FrameOutput result;
    const int code = core::ComputeFrame(g_state, in, result);
    // Both headings are set; otherwise the target heading would still hold the old direction.
    if (result.playerHeadingSet) {
        host::Field<float>(player, host::ped::kCurrentHeading) = result.heading;
        host::Field<float>(player, host::ped::kTargetHeading) = result.heading;
    }
    if (code == core::kStart || code == core::kContinue) {
        for (int i = 0; i < 7; ++i) out[i] = result.out[i];
    }
    return code;
}

// Zeroes both settings before reading, so an empty resolved path means the defaults.
void ReadPresets(const char* path) {
    g_state.preset = 0;
    g_state.vehCamOn = 0;
    char resolved[fk::kIniPathSize];
    fk::ResolveIniPathKeepAbsolute(path, resolved);
    if (!resolved[0]) return;
    // The cast turns the API's unsigned result back into a signed one, so -3 is clamped to 0 and 9
    // to 4.
    const int preset = static_cast<int>(GetPrivateProfileIntA("FIXCAM", "PRESET", 0, resolved));
    g_state.preset = preset < 0 ? 0 : preset > 4 ? 4 : preset;
    g_state.vehCamOn = GetPrivateProfileIntA("FIXCAM", "VEH_CAM", 0, resolved) != 0 ? 1 : 0;
}

// Returning true marks the module as started, which is what lets ModuleLock succeed in the
// exports.
bool Start() {
    g_state = core::State{};
    return true;
}

// Runs only on an unload, since g_module is built with the default AtProcessExit::kSkip.
void Stop(fk::frame::StopCause) { g_state = core::State{}; }

// The constructor registers the module with the frame; nothing starts until the frame calls
// RunStart.
fk::frame::Module g_module("fixcam", fk::frame::AttachStep::kFixedCameras, fk::frame::DetachStep::kFixedCameras,
                           &Start, &Stop);

}  // namespace

}  // namespace mod_fixcam

using namespace mod_fixcam;

// Resets aim and settings within one lock, so a frame sees either the old setup or the new one.
FK_EXPORT void FK_CDECL FixCam_LoadFromIni(const char* iniPath) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    core::ClearAimState(g_state);
    ReadPresets(iniPath);
}

// Returns the looked-up state on every call but touches g_state only on a change. An unresolved
// path counts as off, and so does a module that has not started.
FK_EXPORT int FK_CDECL FixCam_SyncGoalState(const char* iniPath, int goalIndex) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    char resolved[fk::kIniPathSize];
    fk::ResolveIniPathKeepAbsolute(iniPath, resolved);
    const int state = resolved[0] ? fk::frame::LookupGoalState(resolved, goalIndex, "FIXCAM_ON", 0) : 0;
    if (state != g_state.goalEnabled) {
        g_state.goalEnabled = state;
        g_state.smoothInit = 0;
    }
    return state;
}

// Presets are not reread from the INI here.
FK_EXPORT void FK_CDECL FixCam_Reset(void) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    core::ClearAimState(g_state);
}

// Out receives numbers only for kStart and kContinue. A rejected pointer or a stopped module gives
// 0, the same value as kNothing.
FK_EXPORT int FK_CDECL FixCam_ComputeFrame(float* out, int mode) {
    if (!IsAcceptedPointer(out)) return 0;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    return ComputeFrameLocked(out, mode);
}
