// Per-frame update: darkness, the toggle key, the beam, the lit spot, point light and lamp glow.
#include <windows.h>

#include <cmath>

#include "common/host/clock.h"
#include "common/host/lighting.h"
#include "common/host/screen.h"
#include "common/host/world.h"
#include "common/host/worldclock.h"
#include "weaponlight/core/light_math.h"
#include "weaponlight/host_view.h"
#include "weaponlight/hooks/light_frame.h"
#include "weaponlight/state.h"

namespace mod_weaponlight {

LightFrame g_frame;

namespace {

constexpr float kMinScreenSide = 100.0f;
constexpr float kHipBeamStart = 0.45f;   // along the beam from the hand
constexpr float kAimBeamStart = 0.65f;   // along the beam from the camera
constexpr float kBeamReach = 36.0f;      // line test length
constexpr float kUnlitReach = 22.0f;     // lit point when the beam hits nothing
constexpr float kLampOffset = 0.24f;     // lamp point along the beam from the hand
constexpr float kGlareOffset = 0.85f;    // glare point along the beam from the lamp
constexpr float kLightBackOff = 0.55f;   // point light, back from the lit point
constexpr float kSpotMinDepth = 0.45f;
constexpr float kLampMinDepth = 0.25f;
constexpr float kSpotMarginFactor = 1.85f;  // of the spot radius, around the screen
constexpr float kFacingForGlare = 0.12f;
constexpr float kGlareRadius = 0.105f;      // of the screen height
constexpr float kAimTremble = 0.0022f;      // of the screen height
constexpr float kHipTremble = 0.004f;

bool ReadToggleKey() {
    if (host::lighting::ToggleSuspended()) return false;
    const bool down = (GetAsyncKeyState('E') & 0x8000) != 0;
    if (down && !g_prevKeyE && g_wpnLightMissionState) g_userToggleOn = !g_userToggleOn;
    return down;
}

void UpdateDarkness(bool inVehicle) {
    if (!g_darkIntMissionState || host::lighting::DarknessSuspended()) return;
    const core::Darkness dark = core::DarknessFor(host::world::PlayerArea(), host::worldclock::Hours(),
                                                  host::worldclock::Minutes(), inVehicle);
    g_frame.darkOn = dark.on;
    g_frame.darkOutdoor = dark.outdoor;
    g_frame.darkAlpha = dark.alpha;
    g_frame.darkRgb[0] = dark.r;
    g_frame.darkRgb[1] = dark.g;
    g_frame.darkRgb[2] = dark.b;
}

struct Screen {
    float width, height;
};

struct Beam {
    Vec3 hand;       // lamp origin O
    Vec3 direction;  // D, unit
    Vec3 start;      // S
};

Beam AimBeam(void* player, const CameraView& camera, Screen screen) {
    Beam beam{HandPosition(player), {}, {}};
    if (!camera.aimMode) {
        beam.direction = core::HipBeamDirection(PlayerForward(player), camera.forward);
        beam.start = beam.hand + kHipBeamStart * beam.direction;
    } else {
        beam.direction = core::AimBeamDirection(camera.forward, camera.right, camera.up, camera.fieldOfView,
                                                screen.width, screen.height, camera.crosshairX, camera.crosshairY);
        beam.start = camera.position + kAimBeamStart * beam.direction;
    }
    return beam;
}

struct LitPoint {
    Vec3 point;      // P
    float distance;  // d
};

LitPoint TraceBeam(void* player, const Beam& beam) {
    Vec3 hit{};
    if (CastBeam(beam.start, beam.start + kBeamReach * beam.direction, player, hit)) {
        return {hit, core::LitDistance(true, Length(hit - beam.hand))};
    }
    return {beam.start + kUnlitReach * beam.direction, core::LitDistance(false, 0)};
}

// Projects `p` onto the screen enlarged by `margin`, in front of the near depth.
bool ProjectSpot(const Vec3& p, float margin, Screen screen, float* x, float* y) {
    Vec3 projected{*x, *y, 0};
    const bool onScreen = ProjectToScreen(p, projected);
    *x = projected.x;
    *y = projected.y;
    return onScreen && projected.z > kSpotMinDepth && *x >= -margin && *x <= screen.width + margin &&
           *y >= -margin && *y <= screen.height + margin;
}

void ProjectLamp(const Vec3& lamp) {
    Vec3 projected{g_frame.lampX, g_frame.lampY, 0};
    const bool onScreen = ProjectToScreen(lamp, projected);
    g_frame.lampX = projected.x;
    g_frame.lampY = projected.y;
    g_frame.lampOnScreen = onScreen && projected.z > kLampMinDepth;
}

// The spot's centre and radius: the lit point on screen, else the crosshair while aiming, else
// the glare of a lamp facing the camera. `spotStrength` and `glare` tell which.
void PlaceSpot(const Beam& beam, const LitPoint& lit, const Vec3& lamp, float facing, bool aim, Screen screen,
               float& x, float& y, float& radius, const CameraView& camera) {
    if (ProjectSpot(lit.point, kSpotMarginFactor * radius, screen, &x, &y)) {
        g_frame.spotStrength = 1;
        if (aim) ProjectLamp(lamp);
    } else if (aim) {
        x = camera.crosshairX * screen.width;
        y = camera.crosshairY * screen.height;
        g_frame.spotStrength = 1;
        ProjectLamp(lamp);
    } else if (facing > kFacingForGlare) {
        const float glareRadius = kGlareRadius * screen.height;
        if (ProjectSpot(lamp + kGlareOffset * beam.direction, kSpotMarginFactor * radius, screen, &x, &y)) {
            radius = glareRadius;
            g_frame.spotStrength = 1;
            g_frame.glare = 1;
        }
    }
}

// A visible spot trembles a little with time, like a hand-held lamp.
void Tremble(bool aim, float height, float& x, float& y) {
    const float t = static_cast<float>(GetTickCount()) / 1000.0f;
    const float a = (aim ? kAimTremble : kHipTremble) * height;
    x += a * std::sin(1.9f * t);
    y += 0.7f * a * std::cos(1.3f * t);
}

}  // namespace

void UpdateWeaponLightFrame() {
    g_frame = LightFrame{};
    if (host::clock::IsMenuShown()) {
        g_prevKeyE = 0;
        return;
    }
    const PlayerView player = SamplePlayer();
    UpdateDarkness(player.inVehicle);
    g_prevKeyE = ReadToggleKey();

    if (!g_wpnLightMissionState || !g_userToggleOn || !player.ped || player.inVehicle) return;
    if (!CarriesLight(player.ped)) return;
    const Screen screen{static_cast<float>(host::screen::Width()), static_cast<float>(host::screen::Height())};
    if (screen.width < kMinScreenSide || screen.height < kMinScreenSide) return;

    const CameraView camera = SampleCamera();
    const bool aim = camera.aimMode;
    const Beam beam = AimBeam(player.ped, camera, screen);
    const LitPoint lit = TraceBeam(player.ped, beam);
    const Vec3 lamp = beam.hand + kLampOffset * beam.direction;
    float radius = core::SpotRadius(aim, screen.height, lit.distance);
    const float facing = Dot(beam.direction, core::Normalise(camera.position - lamp));

    float x = 0, y = 0;
    PlaceSpot(beam, lit, lamp, facing, aim, screen, x, y, radius, camera);
    if (g_frame.spotStrength > 0) Tremble(aim, screen.height, x, y);

    if (!host::lighting::DarknessSuspended()) {
        AddBeamLight(lit.point - kLightBackOff * beam.direction, core::PointLightRadius(lit.distance));
    }
    const core::Corona corona = core::LampCorona(facing, aim);
    if (corona.on) RegisterLampCorona(corona, lamp);

    g_frame.spotOn = g_frame.spotStrength > 0.01f;
    g_frame.aimMode = aim;
    g_frame.spotX = x;
    g_frame.spotY = y;
    g_frame.spotRadius = radius;
    g_frame.spotDist = lit.distance;
}

}  // namespace mod_weaponlight
