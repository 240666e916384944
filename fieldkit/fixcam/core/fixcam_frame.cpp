#include "fixcam_frame.h"

#include <algorithm>
#include <cmath>

namespace mod_fixcam::core {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDiagonals[4] = {0.785398f, 2.356194f, -2.356194f, -0.785398f};

struct Framing {
    float height, distance, fov, look;
    bool bob;
};

constexpr Framing kOnFoot[kPresetCount] = {
    {2.9f, 5.8f, 68, 0.55f, false}, {1.75f, 4.6f, 66, 0.65f, false}, {0.55f, 4.2f, 64, 0.85f, false},
    {5.2f, 4.8f, 70, 0.35f, false}, {1.55f, 3.65f, 63, 0.7f, true},
};
constexpr Framing kInVehicle[kPresetCount] = {
    {3.8f, 8.2f, 68, 0.85f, false}, {2.4f, 7.2f, 66, 0.85f, false}, {1.15f, 6.5f, 64, 0.95f, false},
    {7.2f, 7.8f, 70, 0.35f, false}, {2.25f, 6.2f, 68, 0.9f, true},
};
constexpr Framing kAircraft{5.8f, 15, 75, 1.2f, false};
constexpr Framing kTurretVehicle{4.2f, 10.6f, 72, 1.3f, false};

struct WeaponHandling {
    float shoulderFov, shoulderDistance, kick, decay;
};

WeaponHandling HandlingOf(int type) {
    switch (type) {
        case 25: case 26: case 27: return {56, 2.05f, 0.9f, 4.8f};
        case 28: case 29: case 32: return {54, 1.78f, 0.3f, 10.5f};
        case 30: case 31: case 33: return {49, 1.85f, 0.45f, 7};
        default: return {51, 1.7f, 0.55f, 7};
    }
}

struct AutoAim {
    float cone, turnRate;
};

AutoAim AutoAimOf(int type) {
    if (type == 22 || type == 26 || type == 28 || type == 32) return {0.2f, 26};
    return {0.32f, 18};
}

float Clamp(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

Vec3 Lerp(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }

struct SafePoint {
    Vec3 point;
    float free;
};

// Stops short of the first obstacle between origin and the wanted point.
SafePoint RaycastSafeCamera(const FrameInput& in, const Vec3& origin, const Vec3& wanted, bool vehicles) {
    const float len = Length(wanted - origin);
    if (len < 0.05f) return {wanted, len};
    Vec3 hit{};
    if (!in.lineTest || !in.lineTest(in.lineTestContext, origin, wanted, vehicles, &hit)) return {wanted, len};
    const float d = Clamp(Length(hit - origin) - 0.3f, 0.95f, len);
    return {Lerp(origin, wanted, d / len), d};
}

// Ends an active camera: 2 once, then 0.
int Stop(State& s) {
    const int code = s.wasActive ? kStopped : kNothing;
    s.wasActive = 0;
    return code;
}

}  // namespace

float WrapPi(float angle) {
    if (angle >= -kPi && angle <= kPi) return angle;
    // One exact step: repeated 2 pi steps never end on a large heading, where 2 pi is below the
    // float's precision.
    return std::remainder(angle, 2 * kPi);
}

int VehicleKind(int model, std::int32_t classValue) {
    if (model == 425 || model == 447 || model == 476 || model == 520 || classValue == 3 || classValue == 4) return 2;
    if (model == 407 || model == 432 || model == 601) return 1;
    return 0;
}

void ClearAimState(State& s) {
    s.wasActive = 0;
    s.recoilKick = 0;
    s.swayPhase = 0;
    s.scopeGraceSec = 0;
    s.aimPitch = 0;
    s.aimPanYaw = 0;
    s.goalEnabled = 0;
    s.smoothInit = 0;
    s.autoYawSlot = 0;
    s.lastSwitchMs = 0;
    s.lastTickMs = 0;
    s.prevLBtn = 0;
}

int ComputeFrame(State& s, const FrameInput& in, FrameOutput& result) {
    result.playerHeadingSet = false;
    if (in.paused) return kNothing;

    auto clearAim = [&s] {
        s.scopeGraceSec = 0;
        s.aimPitch = 0;
        s.smoothInit = 0;
        s.aimPanYaw = 0;
    };
    if (in.mode == 2) {
        s.wasActive = 0;
        clearAim();
        return kNothing;
    }
    if (!s.goalEnabled || in.mode == 1) {
        clearAim();
        return Stop(s);
    }
    if (!in.playerAlive || !in.positionFinite) {
        s.smoothInit = 0;
        s.scopeGraceSec = 0;
        return Stop(s);
    }
    if (in.inVehicle && !s.vehCamOn) {
        s.scopeGraceSec = 0;
        s.smoothInit = 0;
        return Stop(s);
    }

    float dt = 0.016f;
    if (s.lastTickMs != 0 && s.lastTickMs <= in.nowMs) dt = std::min(0.1f, (in.nowMs - s.lastTickMs) / 1000.0f);
    s.lastTickMs = in.nowMs;

    const bool right = in.rightButton, left = in.leftButton;
    if (in.inVehicle && (in.vehicleKind == 1 || in.vehicleKind == 2) && right) {
        s.scopeGraceSec = 0.75f;
    } else if (!in.inVehicle && (in.weaponType == 43 || (in.weaponType >= 34 && in.weaponType <= 36)) && right) {
        s.scopeGraceSec = 0.3f;
    } else if (s.scopeGraceSec > 0) {
        s.scopeGraceSec = std::max(0.0f, s.scopeGraceSec - dt);
    }
    if (s.scopeGraceSec > 0) {
        s.smoothInit = 0;
        const int code = s.wasActive ? kHandedBack : kNothing;
        s.wasActive = 0;
        return code;
    }

    const bool canAim = !in.inVehicle && in.weaponSlot >= 2 && in.weaponSlot <= 8;
    const Vec3 P = in.followed;
    float h = in.heading;
    bool mouseTurn = false;
    if (!in.inVehicle && right) {
        if (std::fabs(in.mouseDx) < 400 && std::fabs(in.mouseDy) < 400) {
            if (std::fabs(in.mouseDx) > 0.25f) {
                const float delta = -0.0048f * in.mouseDx;
                h = WrapPi(h + delta);
                result.playerHeadingSet = true;
                result.heading = h;
                s.aimPanYaw = Clamp(s.aimPanYaw + 0.45f * delta, -0.65f, 0.65f);
                mouseTurn = true;
            }
            s.aimPitch = Clamp(s.aimPitch - 0.0065f * in.mouseDy, -1.35f, 1.35f);
        }
    } else {
        const float k = 1 - std::exp(-8 * dt);
        s.aimPitch -= k * s.aimPitch;
        s.aimPanYaw -= k * s.aimPanYaw;
    }

    const WeaponHandling weapon = HandlingOf(in.weaponType);
    bool hasTarget = false;
    Vec3 T{};
    if (canAim && (right || left)) {
        const AutoAim aim = AutoAimOf(in.weaponType);
        float bestScore = 0;
        for (int i = 0; i < in.targetCount && i < kMaxTargets; ++i) {
            const Vec3& t = in.targets[i];
            const float dx = t.x - P.x, dy = t.y - P.y, dz = t.z - P.z;
            const float d2 = dx * dx + dy * dy + dz * dz;
            if (!(d2 >= 1 && d2 <= 1225)) continue;
            const float d = std::sqrt(d2);
            const float dot = (dx * -std::sin(h) + dy * std::cos(h)) / d;
            if (dot < aim.cone) continue;
            const float score = d * (1.35f - 0.5f * dot);
            if (!hasTarget || score < bestScore) {
                hasTarget = true;
                bestScore = score;
                T = t;
            }
        }
        if (hasTarget && !mouseTurn) {
            const float wanted = std::atan2(-(T.x - P.x), T.y - P.y);
            h = WrapPi(h + WrapPi(wanted - h) * (1 - std::exp(-aim.turnRate * dt)));
            result.playerHeadingSet = true;
            result.heading = h;
        }
    }
    const float aimZ = T.z + 0.45f;

    s.swayPhase += dt;
    if (canAim && left && (right || !s.prevLBtn)) {
        s.recoilKick = std::min(1.0f, s.recoilKick + weapon.kick);
        s.prevLBtn = 1;
    } else {
        s.prevLBtn = left;
    }
    s.recoilKick = std::max(0.0f, s.recoilKick - weapon.decay * dt);
    const float r = s.recoilKick;

    const Vec3 F{-std::sin(h), std::cos(h), 0};
    Vec3 camera, look;
    float fov, positionRate, lookRate;
    if (canAim && (s.preset == 1 || s.preset == 4) && right) {
        const Vec3 Rt{std::cos(h), std::sin(h), 0};
        const float back = weapon.shoulderDistance + 0.12f * r;
        const float bob = s.preset == 4 ? 0.04f * std::sin(1.3f * s.swayPhase) : 0.0f;
        const Vec3 wanted{P.x - back * F.x + 0.52f * Rt.x, P.y - back * F.y + 0.52f * Rt.y,
                          P.z + 0.72f + bob + 0.04f * r};
        camera = RaycastSafeCamera(in, {P.x, P.y, P.z + 0.65f}, wanted, true).point;
        if (hasTarget) {
            look = {T.x, T.y, aimZ + 0.5f * s.aimPitch + 0.096f * r};
        } else {
            look = {P.x + 18 * F.x, P.y + 18 * F.y, P.z + 0.72f + 2.2f * s.aimPitch + 0.12f * r};
        }
        fov = Clamp(weapon.shoulderFov - 1.8f * r, 38, 75);
        positionRate = 11.5f;
        lookRate = 16;
    } else {
        const int preset = std::clamp(s.preset, 0, kPresetCount - 1);
        Framing f = kOnFoot[preset];
        if (in.inVehicle) f = in.vehicleKind == 2 ? kAircraft : in.vehicleKind == 1 ? kTurretVehicle : kInVehicle[preset];
        const float camBob = f.bob ? 0.12f * std::sin(1.15f * s.swayPhase) : 0.0f;
        const float lookBob = f.bob ? 0.06f * std::sin(1.15f * s.swayPhase + 0.5f) : 0.0f;
        float distance = f.distance, shift = 0, lookAhead = 0, fovChange = 0;
        if (!in.inVehicle && right) {
            distance *= 0.88f;
            shift = 0.6f;
            lookAhead = 2.0f;
            fovChange = -8;
        }
        const float originLift = !in.inVehicle ? 0.65f : in.vehicleKind == 2 ? 2.2f : 1.25f;
        const Vec3 origin{P.x, P.y, P.z + originLift};
        const bool vehicles = !in.inVehicle;
        auto framed = [&](int slot) {
            const float a = s.aimPanYaw + kDiagonals[slot];
            const Vec3 wanted{P.x + distance * std::cos(a) + shift * F.x, P.y + distance * std::sin(a) + shift * F.y,
                              P.z + f.height + camBob + 0.072f * r};
            return RaycastSafeCamera(in, origin, wanted, vehicles);
        };
        const int current = std::clamp(s.autoYawSlot, 0, 3);
        SafePoint best = framed(current);
        if (best.free < 2.0f && in.nowMs - s.lastSwitchMs > 900) {
            int bestSlot = current;
            for (int slot = 0; slot < 4; ++slot) {
                if (slot == current) continue;
                const SafePoint candidate = framed(slot);
                if (candidate.free > best.free + 0.65f) {
                    best = candidate;
                    bestSlot = slot;
                }
            }
            if (bestSlot != current) {
                s.autoYawSlot = bestSlot;
                s.lastSwitchMs = in.nowMs;
            }
        }
        camera = best.point;
        if (hasTarget && right) {
            look = {0.45f * T.x + 0.55f * P.x, 0.45f * T.y + 0.55f * P.y,
                    0.6f * s.aimPitch + 0.45f * aimZ + 0.55f * (P.z + f.look)};
        } else {
            look = {P.x + lookAhead * F.x, P.y + lookAhead * F.y, P.z + f.look + lookBob + s.aimPitch};
        }
        look.z += 0.12f * r;
        fov = Clamp(f.fov + fovChange - 2 * r, 38, 82);
        positionRate = 7.5f;
        lookRate = 11;
    }

    if (!s.smoothInit) {
        s.curPos = camera;
        s.curLook = look;
        s.curFov = fov;
        s.smoothInit = 1;
    } else {
        const float kp = 1 - std::exp(-dt * positionRate);
        const float kl = 1 - std::exp(-dt * lookRate);
        s.curPos = Lerp(s.curPos, camera, kp);
        s.curFov += (fov - s.curFov) * kp;
        s.curLook = Lerp(s.curLook, look, kl);
    }
    const float values[7] = {s.curPos.x, s.curPos.y, s.curPos.z, s.curLook.x, s.curLook.y, s.curLook.z, s.curFov};
    std::copy(values, values + 7, result.out);
    const int code = s.wasActive ? kContinue : kStart;
    s.wasActive = 1;
    return code;
}

}  // namespace mod_fixcam::core
