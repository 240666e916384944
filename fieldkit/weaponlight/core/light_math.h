// Weapon light and darkness: the decisions that do not depend on how the host is read.
#pragma once
#include <cstdint>

#include "common/geom.h"

namespace mod_weaponlight::core {

using fk::geom::Dot;
using fk::geom::IsFinite;
using fk::geom::Length;
using fk::geom::Vec3;

struct Darkness {
    bool on;
    bool outdoor;
    std::uint8_t alpha;
    std::uint8_t r, g, b;
};

// Dark layer for the area and time of day (hours + minutes / 60).
Darkness DarknessFor(std::uint32_t area, int hours, int minutes, bool inVehicle);

bool IsAimCameraMode(std::uint16_t mode);
// Crosshair fractions with their fallbacks (0.53, 0.4).
float CrosshairX(float fraction);
float CrosshairY(float fraction);

// Beam direction when not aiming: the player's forward, tilted by the camera's pitch.
Vec3 HipBeamDirection(const Vec3& playerForward, const Vec3& cameraForward);
// Beam direction when aiming: through the crosshair point of the camera.
Vec3 AimBeamDirection(const Vec3& camForward, const Vec3& camRight, const Vec3& camUp, float fovDegrees,
                      float width, float height, float cx, float cy);

// Distance to the lit point: 1.2 .. 36, 22 when nothing was hit.
float LitDistance(bool hit, float hitDistance);
float SpotRadius(bool aimMode, float screenHeight, float litDistance);
float PointLightRadius(float litDistance);

struct RingAlphas {
    int a0, a1, a2, a;
};
RingAlphas DarkRingAlphas(int darkAlpha, bool glare);

struct RingRadii {
    float r1, r2, r3;
};
RingRadii DarkRingRadii(float spotRadius, bool outdoor);

struct Corona {
    bool on;
    std::uint8_t r, g, b, alpha;
    float radius, nearClip;
};
// Lamp corona from c = beam direction . direction from the lamp to the camera.
Corona LampCorona(float facing, bool aimMode);

// Unit vector along `v`, divided through; (0, 1, 0) when not longer than 1e-6 or not finite.
Vec3 Normalise(const Vec3& v);

}  // namespace mod_weaponlight::core
