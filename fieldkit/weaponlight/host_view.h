// What the weapon light reads from and hands to the host: the player and its weapon, the camera,
// screen projection, the beam's line test, the point light and the lamp corona.
#pragma once
#include "weaponlight/core/light_math.h"

namespace mod_weaponlight {

using core::Vec3;

struct PlayerView {
    void* ped;       // null when the player is not a live ped
    bool inVehicle;
};
PlayerView SamplePlayer();

// The player can show the light: health above 0, an active slot 0 .. 12 whose weapon shows it,
// a matrix and a render object.
bool CarriesLight(void* player);
// The hand bone's world position; the host call starts from the player's position raised 0.45 m.
Vec3 HandPosition(void* player);
Vec3 PlayerForward(void* player);

struct CameraView {
    Vec3 position, forward, right, up;
    float fieldOfView;
    bool aimMode;
    float crosshairX, crosshairY;  // fractions of the screen
};
CameraView SampleCamera();

// Screen point (x, y) and depth (z) of `world`; false when the host cannot project it (`screen`
// untouched) or the result is not finite.
bool ProjectToScreen(const Vec3& world, Vec3& screen);
// Line test from `from` to `to` with `ignored` left out; the first hit in `hit`.
bool CastBeam(const Vec3& from, const Vec3& to, void* ignored, Vec3& hit);
void AddBeamLight(const Vec3& at, float radius);
void RegisterLampCorona(const core::Corona& corona, const Vec3& lamp);

}  // namespace mod_weaponlight
