/*
 * Runs the cameras once per game-process call. Hook_GameProcess calls the previous handler, checks
 * the game clock, and passes a shared time step to UpdateCamera for the slots in use. UpdateCamera
 * checks for damage, moves the head, writes its pose and registers its light. The watching camera
 * and the meter are globals that SecCamCheckPlayer sets; here they choose the light's look and are
 * cleared when they go stale.
 */
#include "seccam/hooks/game_process.h"

#include "common/host/clock.h"
#include "common/host/corona.h"
#include "common/host/entity.h"
#include "common/host/object.h"
#include "common/host/pools.h"
#include "common/host/world.h"
#include "seccam/core/light.h"
#include "seccam/core/motion.h"
#include "seccam/host_view.h"
#include "seccam/host_view/camera_pose.h"
#include "seccam/host_view/collision.h"
#include "seccam/state.h"

namespace mod_seccam {

namespace {

constexpr float kMaxDt = 0.1f;
constexpr std::uint32_t kClockBackLimitMs = 1000;
constexpr std::uint32_t kCheckTimeoutMs = 350;
constexpr float kAlarmMeter = 0.05f;
constexpr float kHealthTolerance = 2.0f;
constexpr std::uint8_t kUndamagedMarker = 0xFF;
constexpr std::uint8_t kDamageEffectArmed = 200;

using core::SecCamSlot;

// The watch is cleared first, while the slot still belongs to this id; otherwise the globals would
// point to a camera that is gone.
void FreeSlot(SecCamSlot& s) {
    if (s.id == g_watchingCamIdx) ClearWatch(false);
    s.used = 0;
    s.object = nullptr;
}

// A shot camera breaks: its damage marker was overwritten or its health fell.
void CheckShot(SecCamSlot& s) {
    void* o = s.object;
    auto& effect = host::Field<std::uint8_t>(o, host::object::kDamageEffect);
    if (effect == 0) effect = kDamageEffectArmed;
    const float health = host::Field<float>(o, host::object::kHealth);
    const std::uint8_t marker = host::Field<std::uint8_t>(o, host::object::kWeaponDamageMarker);
    // The first look just records the health, so on that pass the marker alone can break the
    // camera.
    if (!s.healthRefSet) {
        s.healthRefSet = 1;
        s.healthRef = health;
    }
    // The tolerance is strict: from a reference of 1000, health 998 is still intact and 997 breaks
    // the camera.
    if (marker != kUndamagedMarker || health < s.healthRef - kHealthTolerance) {
        s.broken = 1;
        s.online = 0;
        if (s.id == g_watchingCamIdx) ClearWatch(false);
    }
}

void RegisterLight(const SecCamSlot& s, std::uint32_t now) {
    if (host::world::PlayerArea() != host::entity::Area(s.object) || host::clock::IsMenuShown()) return;
    // Being the watching camera is not enough for the fast flash; the meter must also be above
    // 0.05.
    const bool alarm = s.id == g_watchingCamIdx && g_suspicion > kAlarmMeter;
    const core::LightLook look = core::CameraLight(alarm, now);
    const host::RwV3d point = GetCamHeadWorldPoint(s, 0.034f, 0.186f, 0.124f);
    host::corona::RegisterCorona()(core::kCoronaIdBase + static_cast<std::uint32_t>(s.id), nullptr, look.r, look.g,
                                   look.b, look.a, &point, look.radius, 48.0f, 0, 0, 1, 1, 0, 0.0f, 0, 0.25f, 0,
                                   15.0f, 0, 1);
}

// Track mode sees the player only in the camera object's area.
bool TrackViewFor(const SecCamSlot& s, core::TrackView* view) {
    void* player = host::world::FindPlayerPed();
    if (!host::pools::IsLivePedSlot(player) || host::entity::Area(player) != host::entity::Area(s.object)) return false;
    // The view needs the object's matrix for its position; without one the camera acts as if there
    // were no player.
    const float* m = MatrixOf(s.object);
    if (!m) return false;
    *view = {{m[12], m[13], m[14]}, PositionOf(player)};
    return true;
}

void UpdateCamera(SecCamSlot& s, const core::MotionRates& rates, std::uint32_t now) {
    if (!IsLiveCameraObject(s.object)) {
        FreeSlot(s);
        return;
    }
    if (!IsVisible(s.object)) return;
    if (!s.yawReady) TakeRestHeading(s);
    // Done before the broken test, so a camera shot since the last frame droops in this one.
    if (s.shootable && !s.broken) CheckShot(s);
    if (s.broken || s.action == core::kDestroyed) {
        ApplyCameraMatrix(s);
        return;
    }
    // An intact camera that is offline keeps its last pose and gets no light.
    if (!s.online) return;
    core::TrackView view{};
    const bool tracking = s.action == core::kTrack && TrackViewFor(s, &view);
    core::MotionStep(s, rates, tracking ? &view : nullptr);
    ApplyCameraMatrix(s);
    RegisterLight(s, now);
}

void FullReset() {
    ResetState();
    // Makes the next call apply the collision setup again.
    ForgetCollisionPatched();
}

}  // namespace

void __cdecl Hook_GameProcess() {
    if (auto previous = reinterpret_cast<void(__cdecl*)()>(g_gameProcessHook.prevTarget)) previous();
    if (!IsCollisionPatched()) EnsureCustomModelsCollision();

    const std::uint32_t now = host::clock::GameTimeMs();
    // A clock more than 1000 ms back is taken as another game: from 60,000 to 5,000 everything is
    // reset, while 59,500 just restarts the time step below.
    if (now + kClockBackLimitMs < g_lastTickMs || host::clock::IsStartingGame()) {
        FullReset();
        g_lastTickMs = now;
        return;
    }
    if (host::Read<std::uint8_t>(host::clock::kUserPause) != 0 || g_lastTickMs == 0 || now < g_lastTickMs) {
        g_lastTickMs = now;
        return;
    }
    float dt = static_cast<float>(now - g_lastTickMs) * 0.001f;
    if (dt > kMaxDt) dt = kMaxDt;
    // Stored before the enabled test, so time spent disabled does not add up to a jump later.
    g_lastTickMs = now;
    if (!g_enabled || dt <= 0.0f) return;

    const core::MotionRates rates = core::MotionRatesFor(dt);
    for (SecCamSlot& s : g_cams.slots) {
        if (s.used) UpdateCamera(s, rates, now);
    }
    // Drops the watch when scripts stop calling SecCamCheckPlayer: after a last check at 10,000 ms
    // it is cleared from 10,351 ms on.
    if (g_suspicion > 0.0f && g_lastCheckMs != 0 && g_lastCheckMs + kCheckTimeoutMs < now) ClearWatch(true);
}

}  // namespace mod_seccam
