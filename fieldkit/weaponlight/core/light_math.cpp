/*
 * Turns plain numbers about the clock, camera and lamp into darkness, beam, spot and glow values,
 * with no state and no host calls. A frame flows through it in order: a beam direction, then
 * LitDistance for what the beam met, whose result feeds SpotRadius and PointLightRadius. At draw
 * time the alpha from DarknessFor and the spot radius are split into rings.
 */
#include "light_math.h"

#include <algorithm>
#include <cmath>

namespace mod_weaponlight::core {

Vec3 Normalise(const Vec3& v) {
    const float len = Length(v);
    if (!(len > 1e-6f) || !IsFinite(len)) return {0, 1, 0};
    return {v.x / len, v.y / len, v.z / len};
}

Darkness DarknessFor(std::uint32_t area, int hours, int minutes, bool inVehicle) {
    if (area != 0) return {true, false, 236, 0, 0, 0};
    const float t = hours + minutes / 60.0f;
    float k;
    if (t >= 21.5f || t <= 4.5f) {
        k = 1;
    } else if (t > 19.5f && t < 21.5f) {
        // Eases in over two hours: at 20:30, s is 0.5 and k is 0.5, so alpha is 94 on foot and 77
        // in a vehicle.
        const float s = (t - 19.5f) * 0.5f;
        k = s * s * (3 - 2 * s);
    } else if (t > 4.5f && t < 6.5f) {
        const float s = (6.5f - t) * 0.5f;
        k = s * s * (3 - 2 * s);
    } else {
        return {};
    }
    if (k <= 0.01f) return {};
    const float alpha = inVehicle ? k * 155 : std::min(200.0f, k * 188);
    return {true, true, static_cast<std::uint8_t>(alpha), 3, 6, 14};
}

bool IsAimCameraMode(std::uint16_t mode) {
    return mode == 7 || mode == 8 || mode == 51 || mode == 53 || mode == 55 || mode == 65;
}

float CrosshairX(float f) { return f > 0.25f && f <= 0.75f ? f : 0.53f; }
float CrosshairY(float f) { return f > 0.2f && f <= 0.65f ? f : 0.4f; }

Vec3 HipBeamDirection(const Vec3& playerForward, const Vec3& cameraForward) {
    const Vec3 f = Normalise(playerForward);
    const Vec3 c = Normalise(cameraForward);
    // The camera's pitch counts only while it looks roughly the player's way. The clamp also keeps
    // 1 - z * z positive for the root below, which shortens the flat part to fit: z 0.6 leaves
    // 0.8.
    const float z = f.x * c.x + f.y * c.y <= 0.05f ? 0.0f : std::clamp(c.z, -0.35f, 0.85f);
    const float flat = std::sqrt(f.x * f.x + f.y * f.y);
    if (!(flat > 1e-6f)) return {0, 1, 0};
    const float scale = std::sqrt(1 - z * z) / flat;
    return Normalise({f.x * scale, f.y * scale, z});
}

Vec3 AimBeamDirection(const Vec3& camForward, const Vec3& camRight, const Vec3& camUp, float fovDegrees,
                      float width, float height, float cx, float cy) {
    // Tangent of half the field of view; the fallback equals 70 degrees.
    const float h = fovDegrees >= 25 && fovDegrees <= 115 ? std::tan(fovDegrees * 3.14159265f / 360.0f) : 0.70020753f;
    float aspect = width / height;
    float v = h;
    if (aspect >= 1) {
        aspect = std::min(aspect, 2.5f);
        v = h / aspect;
    }
    // Offsets from the screen centre; cy grows downwards, hence the swapped sign. A crosshair at
    // (0.5, 0.5) gives camForward itself.
    const float sx = 2 * (cx - 0.5f) * h, sy = 2 * (0.5f - cy) * v;
    return Normalise({camForward.x + sx * camRight.x + sy * camUp.x, camForward.y + sx * camRight.y + sy * camUp.y,
                      camForward.z + sx * camRight.z + sy * camUp.z});
}

float LitDistance(bool hit, float hitDistance) { return hit ? std::clamp(hitDistance, 1.2f, 36.0f) : 22.0f; }

float SpotRadius(bool aimMode, float screenHeight, float d) {
    // Shrinks with distance, from 1.22 at 0 to 0.88 at 36.
    const float k = 1.22f - 0.34f * d / 36.0f;
    const float r = (aimMode ? 0.142f : 0.13f) * screenHeight * k;
    return std::clamp(r, 0.095f * screenHeight, 0.235f * screenHeight);
}

float PointLightRadius(float d) { return std::clamp(0.25f * d + 5.5f, 6.0f, 14.0f); }

RingAlphas DarkRingAlphas(int a, bool glare) {
    RingAlphas out{};
    out.a = a;
    // Shares of the full alpha, written against 236: a = 94 gives 57 here.
    out.a1 = std::min(a, a * 145 / 236);
    if (glare) {
        out.a0 = std::min(a, a * 42 / 236);
        out.a2 = std::min(a, a * 95 / 236);
    } else {
        out.a0 = 0;
        out.a2 = std::min(a, a * 14 / 236);
    }
    return out;
}

RingRadii DarkRingRadii(float R, bool outdoor) {
    return outdoor ? RingRadii{0.68f * R, 1.15f * R, 1.85f * R} : RingRadii{0.62f * R, 1.05f * R, 1.65f * R};
}

Corona LampCorona(float c, bool aimMode) {
    if (c > 0.1f) {
        // Full glow from c = 0.95 on: alpha 245, radius 0.43.
        const float q = std::min(1.0f, (c - 0.1f) / 0.85f);
        return {true, 255, 248, 224, static_cast<std::uint8_t>(110 + 135 * q), 0.15f + 0.28f * q, 0.2f};
    }
    if (aimMode) return {true, 255, 245, 215, 130, 0.11f, 0.25f};
    return {};
}

}  // namespace mod_weaponlight::core
