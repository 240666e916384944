/*
 * Wraps the host calls and memory reads of the weapon light in small functions, so that the
 * per-frame update works with plain views and vectors. SamplePlayer finds the player and
 * CarriesLight vets it; only then may HandPosition and PlayerForward be called, as they read
 * through the player's matrix without a check. The camera, projection and line test supply the
 * beam's geometry, and the last two functions hand the resulting light and glow to the host.
 */
#include "weaponlight/host_view.h"

#include "common/host/camera.h"
#include "common/host/corona.h"
#include "common/host/entity.h"
#include "common/host/lighting.h"
#include "common/host/ped_state.h"
#include "common/host/pools.h"
#include "common/host/world.h"
#include "common/probes.h"

namespace mod_weaponlight {

namespace {

constexpr int kHandBone = 25;
constexpr float kHandSearchLift = 0.45f;  // the bone call starts this far above the player
constexpr int kHighestWeaponSlot = 12;
constexpr int kNoLightWeapons[] = {0, 44, 45};  // weapon types that never show the light
constexpr std::uint32_t kLampCoronaId = 0x574C4754;
constexpr float kBeamLightRgb[3] = {0.95f, 0.9f, 0.78f};
constexpr float kCoronaFarClip = 45.0f;
constexpr float kCoronaFadeSpeed = 15.0f;

bool ShowsLight(int weaponType) {
    for (int type : kNoLightWeapons) {
        if (weaponType == type) return false;
    }
    return true;
}

}  // namespace

PlayerView SamplePlayer() {
    void* player = host::world::FindPlayerPed();
    // The vehicle question is put only to a live ped.
    if (!host::pools::IsLivePed(player)) return {nullptr, false};
    return {player, host::ped::InVehicle(player)};
}

bool CarriesLight(void* player) {
    const float health = host::ped::Health(player);
    if (!fk::IsFiniteHostFloat(health) || health <= 0) return false;
    const int slot = host::ped::ActiveWeaponSlot(player);
    // The slot limit is tested first, so that no weapon type is asked for beyond slot 12.
    if (slot > kHighestWeaponSlot || !ShowsLight(host::ped::WeaponTypeInSlot(player, slot))) return false;
    return fk::IsPlausiblePtr(host::entity::Matrix(player)) &&
           fk::IsPlausiblePtr(host::Field<void*>(player, host::entity::kRenderObject));
}

Vec3 HandPosition(void* player) {
    const auto position = host::Field<host::RwV3d>(host::entity::Matrix(player), host::entity::kMatrixPosition);
    return host::world::BonePosition(player, kHandBone, {position.x, position.y, position.z + kHandSearchLift});
}

Vec3 PlayerForward(void* player) {
    return host::Field<host::RwV3d>(host::entity::Matrix(player), host::entity::kMatrixForward);
}

CameraView SampleCamera() {
    // Filled by position: the order must match the fields of CameraView, where four neighbours are
    // all Vec3 and a swap would still compile.
    return {host::camera::Position(),
            host::camera::Forward(),
            host::camera::Right(),
            host::camera::Up(),
            host::camera::FieldOfView(),
            core::IsAimCameraMode(host::camera::Mode()),
            core::CrosshairX(host::Read<float>(host::camera::kCrosshairX)),
            core::CrosshairY(host::Read<float>(host::camera::kCrosshairY))};
}

bool ProjectToScreen(const Vec3& world, Vec3& screen) {
    Vec3 projected{};
    float w = 0, h = 0;
    const auto project = host::Routine<host::lighting::ProjectToScreenFn>(host::lighting::kProjectToScreen);
    // The host writes to a local first, which leaves `screen` as it was on failure. A result that
    // is not finite is still copied out, so callers must go by the return value.
    if (!project(&world, &projected, &w, &h, false, false)) return false;
    screen = projected;
    return fk::IsFiniteHostFloat(screen.x) && fk::IsFiniteHostFloat(screen.y) && fk::IsFiniteHostFloat(screen.z);
}

bool CastBeam(const Vec3& from, const Vec3& to, void* ignored, Vec3& hit) {
    void*& ignoredEntity = host::world::LineTestIgnoredEntity();
    void* const previous = ignoredEntity;
    // This is the host's own variable, reached by reference. It is set for this one test and put
    // back right after, so that other line tests do not skip the player. `hit` changes only when
    // something was found.
    ignoredEntity = ignored;
    host::CColPoint point{};
    void* hitEntity = nullptr;
    const bool found =
        host::world::ProcessLineOfSight(from, to, point, &hitEntity, true, true, true, true, false, true, false, true);
    ignoredEntity = previous;
    if (found) hit = point.point;
    return found;
}

void AddBeamLight(const Vec3& at, float radius) {
    host::Routine<host::lighting::AddPointLightFn>(host::lighting::kAddPointLight)(
        0, at.x, at.y, at.z, 0, 0, 0, radius, kBeamLightRgb[0], kBeamLightRgb[1], kBeamLightRgb[2], 0, false,
        nullptr);
}

void RegisterLampCorona(const core::Corona& corona, const Vec3& lamp) {
    // The same id goes with every call, as there is one lamp; colour, size and near clip come from
    // LampCorona.
    host::Routine<host::corona::RegisterCoronaFn>(host::corona::kRegisterLampCorona)(
        kLampCoronaId, nullptr, corona.r, corona.g, corona.b, corona.alpha, &lamp, corona.radius, kCoronaFarClip, 0, 0,
        0, 0, 0, 0, 0, corona.nearClip, 0, kCoronaFadeSpeed, 0, 0);
}

}  // namespace mod_weaponlight
