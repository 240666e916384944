// Per-frame update: darkness, the toggle key, the beam, the lit spot, point light and lamp glow.
#include <windows.h>

#include <cmath>

#include "common/host/camera.h"
#include "common/host/clock.h"
#include "common/host/corona.h"
#include "common/host/entity.h"
#include "common/host/lighting.h"
#include "common/host/ped_state.h"
#include "common/host/pools.h"
#include "common/host/screen.h"
#include "common/host/world.h"
#include "common/host/worldclock.h"
#include "common/probes.h"
#include "core/light_math.h"
#include "light_frame.h"
#include "light_state.h"

namespace mod_weaponlight {

// Rebuilt by each update and read later by the HUD-time drawer.
LightFrame g_frame;

namespace {

using core::Vec3;

constexpr int kHandBone = 25;
constexpr std::uint32_t kLampCoronaId = 0x574C4754;

Vec3 V(const host::RwV3d& v) { return {v.x, v.y, v.z}; }

bool Project(const Vec3& world, float* x, float* y, float* depth) {
    const host::RwV3d in{world.x, world.y, world.z};
    host::RwV3d screen{};
    float w = 0, h = 0;
    // On failure the outputs keep their old values; on success they are written even when not
    // finite, and the result is then false.
    if (!host::Routine<host::lighting::ProjectToScreenFn>(host::lighting::kProjectToScreen)(&in, &screen, &w, &h, false, false)) {
        return false;
    }
    *x = screen.x;
    *y = screen.y;
    *depth = screen.z;
    return fk::IsFiniteHostFloat(screen.x) && fk::IsFiniteHostFloat(screen.y) && fk::IsFiniteHostFloat(screen.z);
}

// Projects `p` onto the screen enlarged by `margin`; the depth must exceed 0.45.
bool ProjectSpot(const Vec3& p, float margin, float width, float height, float* x, float* y) {
    float depth = 0;
    return Project(p, x, y, &depth) && depth > 0.45f && *x >= -margin && *x <= width + margin && *y >= -margin &&
           *y <= height + margin;
}

void ProjectLamp(const Vec3& lamp) {
    float depth = 0;
    // The lamp's position is stored even when the depth test fails, so lampOnScreen decides
    // whether it may be used.
    g_frame.lampOnScreen = Project(lamp, &g_frame.lampX, &g_frame.lampY, &depth) && depth > 0.25f;
}

bool ReadToggleKey() {
    // Returning false also makes the caller forget the key, so one still held when the suspension
    // ends counts as a new press.
    if (host::lighting::ToggleSuspended()) return false;
    const bool down = (GetAsyncKeyState('E') & 0x8000) != 0;
    // Flips once per press: the key must be down now and up in the previous update.
    if (down && !g_prevKeyE && g_wpnLightMissionState) g_userToggleOn = !g_userToggleOn;
    return down;
}

}  // namespace

void UpdateWeaponLightFrame() {
    // Starting from zero means that each early return below leaves the spot off, with no remains
    // of the last frame.
    g_frame = LightFrame{};
    if (host::clock::IsMenuShown()) {
        g_prevKeyE = 0;
        return;
    }
    void* player = host::world::FindPlayerPed();
    const bool playerOk = host::pools::IsLivePed(player);
    const bool inVehicle = playerOk && host::ped::InVehicle(player);

    // Handled before the light's own conditions, so that darkness works with the light off or
    // without a usable player.
    if (g_darkIntMissionState && !host::lighting::DarknessSuspended()) {
        const core::Darkness dark = core::DarknessFor(host::world::PlayerArea(), host::worldclock::Hours(),
                                                      host::worldclock::Minutes(), inVehicle);
        g_frame.darkOn = dark.on;
        g_frame.darkOutdoor = dark.outdoor;
        g_frame.darkAlpha = dark.alpha;
        g_frame.darkRgb[0] = dark.r;
        g_frame.darkRgb[1] = dark.g;
        g_frame.darkRgb[2] = dark.b;
    }
    // Comes before the test of g_userToggleOn, so a press takes effect in this same frame.
    g_prevKeyE = ReadToggleKey();

    if (!g_wpnLightMissionState || !g_userToggleOn || !playerOk || inVehicle) return;
    const float health = host::ped::Health(player);
    if (!fk::IsFiniteHostFloat(health) || health <= 0) return;
    const int slot = host::ped::ActiveWeaponSlot(player);
    if (slot > 12) return;
    const int weapon = host::ped::WeaponTypeInSlot(player, slot);
    if (weapon == 0 || weapon == 44 || weapon == 45) return;
    void* matrix = host::entity::Matrix(player);
    // The matrix is read below for the player's forward, so it has to pass this check first.
    if (!fk::IsPlausiblePtr(matrix) || !fk::IsPlausiblePtr(host::Field<void*>(player, host::entity::kRenderObject))) return;
    const float width = static_cast<float>(host::screen::Width());
    const float height = static_cast<float>(host::screen::Height());
    if (width < 100 || height < 100) return;

    const bool aim = core::IsAimCameraMode(host::camera::Mode());
    const float cx = core::CrosshairX(host::Read<float>(host::camera::kCrosshairX));
    const float cy = core::CrosshairY(host::Read<float>(host::camera::kCrosshairY));
    const Vec3 O = V(host::world::BonePosition(player, kHandBone));
    const Vec3 camPos = V(host::camera::Position());
    Vec3 D, S;
    if (!aim) {
        D = core::HipBeamDirection(V(host::Field<host::RwV3d>(matrix, host::entity::kMatrixForward)), V(host::camera::Forward()));
        // From the hip the beam leaves the hand; when aiming it leaves the camera, so that it runs
        // through the crosshair.
        S = {O.x + 0.45f * D.x, O.y + 0.45f * D.y, O.z + 0.45f * D.z};
    } else {
        D = core::AimBeamDirection(V(host::camera::Forward()), V(host::camera::Right()), V(host::camera::Up()),
                                   host::camera::FieldOfView(), width, height, cx, cy);
        S = {camPos.x + 0.65f * D.x, camPos.y + 0.65f * D.y, camPos.z + 0.65f * D.z};
    }

    void*& ignored = host::world::LineTestIgnoredEntity();
    void* const previousIgnored = ignored;
    // The beam starts close to the player and could otherwise end on the player's own body. The
    // host's previous value is put back straight after the test.
    ignored = player;
    host::CColPoint hitPoint{};
    void* hitEntity = nullptr;
    const host::RwV3d from{S.x, S.y, S.z}, to{S.x + 36 * D.x, S.y + 36 * D.y, S.z + 36 * D.z};
    const bool hit = host::world::ProcessLineOfSight(from, to, hitPoint, &hitEntity, true, true, true, true, false, true, false, true);
    ignored = previousIgnored;
    Vec3 P;
    float d;
    if (hit) {
        P = V(hitPoint.point);
        // Measured from the hand, even when the test started at the camera. A wall 10 units from
        // the hand gives d = 10, which sets both the spot's size and the point light's reach.
        const float dx = P.x - O.x, dy = P.y - O.y, dz = P.z - O.z;
        d = core::LitDistance(true, std::sqrt(dx * dx + dy * dy + dz * dz));
    } else {
        P = {S.x + 22 * D.x, S.y + 22 * D.y, S.z + 22 * D.z};
        d = core::LitDistance(false, 0);
    }
    const Vec3 L{O.x + 0.24f * D.x, O.y + 0.24f * D.y, O.z + 0.24f * D.z};
    float R = core::SpotRadius(aim, height, d);
    // Cosine of the angle between the beam and the line from lamp to camera: 1 when the lamp
    // shines straight at the camera, negative when it points away.
    const float facing = core::Dot(D, core::Normalise({camPos.x - L.x, camPos.y - L.y, camPos.z - L.z}));

    float x = 0, y = 0;
    // The margin equals the outermost outdoor ring, 1.85 R, so a spot whose centre is off screen
    // still counts while its rings can reach in. With R = 155 that is 287 pixels.
    if (ProjectSpot(P, 1.85f * R, width, height, &x, &y)) {
        g_frame.spotStrength = 1;
        if (aim) ProjectLamp(L);
    } else if (aim) {
        // While aiming there is always a spot: if the lit point cannot be shown, the crosshair
        // takes its place.
        x = cx * width;
        y = cy * height;
        g_frame.spotStrength = 1;
        ProjectLamp(L);
    } else if (facing > 0.12f) {
        const float glareR = 0.105f * height;
        if (ProjectSpot({L.x + 0.85f * D.x, L.y + 0.85f * D.y, L.z + 0.85f * D.z}, 1.85f * R, width, height, &x, &y)) {
            // The smaller glare radius, 113 pixels at height 1080, replaces R only after the
            // projection, whose margin used the old one.
            R = glareR;
            g_frame.spotStrength = 1;
            g_frame.glare = 1;
        }
    }
    if (g_frame.spotStrength > 0) {
        const float t = static_cast<float>(GetTickCount()) / 1000.0f;
        // At height 1080 the sway is about 2.4 pixels when aiming and 4.3 otherwise. The different
        // rates for x and y keep the path from repeating soon.
        const float a = (aim ? 0.0022f : 0.004f) * height;
        x += a * std::sin(1.9f * t);
        y += 0.7f * a * std::cos(1.3f * t);
    }

    // Does not depend on the spot being on screen, since the light falls on the world. It sits
    // 0.55 back along the beam, in front of the lit surface and not in it.
    if (!host::lighting::DarknessSuspended()) {
        host::Routine<host::lighting::AddPointLightFn>(host::lighting::kAddPointLight)(
            0, P.x - 0.55f * D.x, P.y - 0.55f * D.y, P.z - 0.55f * D.z, 0, 0, 0, core::PointLightRadius(d), 0.95f, 0.9f,
            0.78f, 0, false, nullptr);
    }
    const core::Corona corona = core::LampCorona(facing, aim);
    // The glow is also separate from the spot: a lamp facing the camera can show while its lit
    // point lies out of view.
    if (corona.on) {
        const host::RwV3d lamp{L.x, L.y, L.z};
        host::Routine<host::corona::RegisterCoronaFn>(host::corona::kRegisterLampCorona)(
            kLampCoronaId, nullptr, corona.r, corona.g, corona.b, corona.alpha, &lamp, corona.radius, 45.0f, 0, 0, 0,
            0, 0, 0, 0, corona.nearClip, 0, 15.0f, 0, 0);
    }

    // Strength is 0 or 1 here. At 0 the position and radius below are still stored, but the drawer
    // skips the spot.
    g_frame.spotOn = g_frame.spotStrength > 0.01f;
    g_frame.aimMode = aim;
    g_frame.spotX = x;
    g_frame.spotY = y;
    g_frame.spotRadius = R;
    g_frame.spotDist = d;
}

}  // namespace mod_weaponlight
