/*
 * Works out turret headings and axes from a vehicle's frame, and applies and remembers the
 * transform of a ped on a vehicle. Before configuration a single preview slot holds it; afterwards
 * the record keeps one entry per ped.
 */
#include "turret.h"

#include <cfloat>
#include <cmath>

namespace mod_spawner::core {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

// NaN fails the comparison as well, so this rejects both NaN and infinity.
bool IsFinite(float v) { return std::fabs(v) <= FLT_MAX; }

Vec3 Combine(float a, const Vec3& r, float b, const Vec3& f, float c, const Vec3& u) {
    return {a * r.x + b * f.x + c * u.x, a * r.y + b * f.y + c * u.y, a * r.z + b * f.z + c * u.z};
}

}  // namespace

// Zero points along +y and angles grow counterclockwise: forward (-1, 0) gives +90 degrees, in
// radians.
float HeadingOf(const Vec3& forward) { return std::atan2(-forward.x, forward.y); }

float TurretHeading(float vehicleHeading, float rotZDegrees) {
    float heading = vehicleHeading + rotZDegrees * kDegToRad;
    // Subtracting from infinity never changes it, so the loops below would not end. Normally 3.0
    // rad plus 90 degrees is 4.57 and wraps to -1.71.
    if (!IsFinite(heading)) return heading;
    while (heading > kPi) heading -= kTwoPi;
    while (heading < -kPi) heading += kTwoPi;
    return heading;
}

// Rotates about x, then y, then z in the vehicle's frame; zero rotation returns the vehicle's own
// axes.
Axes TurretAxes(const Vec3& rot, const Axes& v) {
    const float cx = std::cos(rot.x * kDegToRad), sx = std::sin(rot.x * kDegToRad);
    const float cy = std::cos(rot.y * kDegToRad), sy = std::sin(rot.y * kDegToRad);
    const float cz = std::cos(rot.z * kDegToRad), sz = std::sin(rot.z * kDegToRad);
    return {
        Combine(cz * cy, v.right, sz * cy, v.forward, -sy, v.up),
        Combine(cz * sy * sx - sz * cx, v.right, sz * sy * sx + cz * cx, v.forward, sx * cy, v.up),
        Combine(cz * sy * cx + sz * sx, v.right, sz * sy * cx - cz * sx, v.forward, cy * cx, v.up),
    };
}

void SetTurretTransform(SpawnerState& s, SpawnerWorld& world, std::int32_t now, std::int32_t pedHandle,
                        std::int32_t vehHandle, const float* buf) {
    if (pedHandle == 0 || vehHandle == 0 || !buf) return;
    for (int i = 0; i < 6; ++i) {
        if (!IsFinite(buf[i])) return;
    }
    TurretSlot turret{};
    turret.active = 1;
    turret.pedHandle = pedHandle;
    turret.vehHandle = vehHandle;
    turret.offset = {buf[0], buf[1], buf[2]};
    turret.rotation = {buf[3], buf[4], buf[5]};
    world.ApplyTurret(turret);

    if (s.spw.configured == 0) {
        s.turPrev.slot = turret;
        s.turPrev.time = now;
        return;
    }
    TurretSlot* target = nullptr;
    for (TurretSlot& t : s.spw.turrets) {
        if (t.active && t.pedHandle == pedHandle) {
            target = &t;
            break;
        }
    }
    // Runs only for a ped without an entry; when all 140 are taken, the transform is applied but
    // not stored.
    for (int i = 0; !target && i < kMaxTurrets; ++i) {
        if (!s.spw.turrets[i].active) target = &s.spw.turrets[i];
    }
    if (target) *target = turret;
}

}  // namespace mod_spawner::core
