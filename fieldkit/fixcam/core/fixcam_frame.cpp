#include "fixcam_frame.h"

#include <algorithm>
#include <cmath>

#include "fixcam_shot.h"

namespace mod_fixcam::core {

namespace {

constexpr float kPi = 3.14159265f;

struct AutoAim {
    float cone, turnRate;
};

AutoAim AutoAimOf(int type) {
    if (type == 22 || type == 26 || type == 28 || type == 32) return {0.2f, 26};
    return {0.32f, 18};
}

// Ends an active camera with `code` (2 or 3) once, then 0.
int Stop(State& s, int code = kStopped) {
    const int result = s.wasActive ? code : kNothing;
    s.wasActive = 0;
    return result;
}

void ClearAim(State& s) {
    s.scopeGraceSec = 0;
    s.aimPitch = 0;
    s.smoothInit = 0;
    s.aimPanYaw = 0;
}

// The camera is not wanted or not possible this frame: the code to return, or -1 to go on.
int EarlyCode(State& s, const FrameInput& in) {
    if (in.paused) return kNothing;
    if (in.mode == 2) {
        s.wasActive = 0;
        ClearAim(s);
        return kNothing;
    }
    if (!s.goalEnabled || in.mode == 1) {
        ClearAim(s);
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
    return -1;
}

// Seconds since the last computed frame, at most 0.1; 0.016 without a usable last time.
float FrameSeconds(State& s, std::uint32_t nowMs) {
    float dt = 0.016f;
    if (s.lastTickMs != 0 && s.lastTickMs <= nowMs) dt = std::min(0.1f, (nowMs - s.lastTickMs) / 1000.0f);
    s.lastTickMs = nowMs;
    return dt;
}

bool IsScopedWeapon(int type) { return type == 43 || (type >= 34 && type <= 36); }

// A vehicle weapon or a scoped weapon in use hands the camera to the host for a grace time.
bool HandedBack(State& s, const FrameInput& in, float dt) {
    if (in.inVehicle && (in.vehicleKind == 1 || in.vehicleKind == 2) && in.rightButton) {
        s.scopeGraceSec = 0.75f;
    } else if (!in.inVehicle && IsScopedWeapon(in.weaponType) && in.rightButton) {
        s.scopeGraceSec = 0.3f;
    } else if (s.scopeGraceSec > 0) {
        s.scopeGraceSec = std::max(0.0f, s.scopeGraceSec - dt);
    }
    return s.scopeGraceSec > 0;
}

void TurnPlayer(Situation& f, float heading, FrameOutput& result) {
    f.h = heading;
    result.playerHeadingSet = true;
    result.heading = heading;
}

// Mouse pan and tilt while aiming on foot; otherwise both ease back to zero.
void ApplyMouse(State& s, const FrameInput& in, Situation& f, FrameOutput& result) {
    if (in.inVehicle || !f.right) {
        const float k = 1 - std::exp(-8 * f.dt);
        s.aimPitch -= k * s.aimPitch;
        s.aimPanYaw -= k * s.aimPanYaw;
        return;
    }
    if (!(std::fabs(in.mouseDx) < 400 && std::fabs(in.mouseDy) < 400)) return;
    if (std::fabs(in.mouseDx) > 0.25f) {
        const float delta = -0.0048f * in.mouseDx;
        TurnPlayer(f, WrapPi(f.h + delta), result);
        s.aimPanYaw = Clamp(s.aimPanYaw + 0.45f * delta, -0.65f, 0.65f);
        f.mouseTurn = true;
    }
    s.aimPitch = Clamp(s.aimPitch - 0.0065f * in.mouseDy, -1.35f, 1.35f);
}

// The best target in the weapon's cone: near and straight ahead wins.
void FindTarget(const FrameInput& in, const AutoAim& aim, Situation& f) {
    float bestScore = 0;
    for (int i = 0; i < in.targetCount && i < kMaxTargets; ++i) {
        const Vec3& t = in.targets[i];
        const float dx = t.x - f.P.x, dy = t.y - f.P.y, dz = t.z - f.P.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        if (!(d2 >= 1 && d2 <= 1225)) continue;
        const float d = std::sqrt(d2);
        const float dot = (dx * -std::sin(f.h) + dy * std::cos(f.h)) / d;
        if (dot < aim.cone) continue;
        const float score = d * (1.35f - 0.5f * dot);
        if (!f.hasTarget || score < bestScore) {
            f.hasTarget = true;
            bestScore = score;
            f.T = t;
        }
    }
}

// While a gun is aimed or fired, picks a target and turns the player toward it (unless the
// mouse turned this frame).
void AutoAimAtTarget(const FrameInput& in, Situation& f, FrameOutput& result) {
    if (!f.canAim || !(f.right || f.left)) return;
    const AutoAim aim = AutoAimOf(in.weaponType);
    FindTarget(in, aim, f);
    if (!f.hasTarget || f.mouseTurn) return;
    const float wanted = std::atan2(-(f.T.x - f.P.x), f.T.y - f.P.y);
    TurnPlayer(f, WrapPi(f.h + WrapPi(wanted - f.h) * (1 - std::exp(-aim.turnRate * f.dt))), result);
}

// A new press (or any frame of held fire while aiming) kicks; the kick decays with time.
void UpdateRecoil(State& s, Situation& f) {
    if (f.canAim && f.left && (f.right || !s.prevLBtn)) {
        s.recoilKick = std::min(1.0f, s.recoilKick + f.weapon.kick);
        s.prevLBtn = 1;
    } else {
        s.prevLBtn = f.left;
    }
    s.recoilKick = std::max(0.0f, s.recoilKick - f.weapon.decay * f.dt);
    f.r = s.recoilKick;
}

// Smooths toward the shot (or jumps to it on the first frame) and publishes the seven numbers.
int Publish(State& s, const Shot& shot, float dt, FrameOutput& result) {
    if (!s.smoothInit) {
        s.curPos = shot.camera;
        s.curLook = shot.look;
        s.curFov = shot.fov;
        s.smoothInit = 1;
    } else {
        const float kp = 1 - std::exp(-dt * shot.positionRate);
        const float kl = 1 - std::exp(-dt * shot.lookRate);
        s.curPos = Lerp(s.curPos, shot.camera, kp);
        s.curFov += (shot.fov - s.curFov) * kp;
        s.curLook = Lerp(s.curLook, shot.look, kl);
    }
    const float values[7] = {s.curPos.x, s.curPos.y, s.curPos.z, s.curLook.x, s.curLook.y, s.curLook.z, s.curFov};
    std::copy(values, values + 7, result.out);
    const int code = s.wasActive ? kContinue : kStart;
    s.wasActive = 1;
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
    if (const int code = EarlyCode(s, in); code >= 0) return code;
    const float dt = FrameSeconds(s, in.nowMs);
    if (HandedBack(s, in, dt)) {
        s.smoothInit = 0;
        return Stop(s, kHandedBack);
    }
    const bool canAim = !in.inVehicle && in.weaponSlot >= 2 && in.weaponSlot <= 8;
    Situation f{dt, in.followed, in.heading, canAim, in.rightButton, in.leftButton, HandlingOf(in.weaponType)};
    ApplyMouse(s, in, f, result);
    AutoAimAtTarget(in, f, result);
    s.swayPhase += dt;
    UpdateRecoil(s, f);
    const bool shoulder = canAim && (s.preset == 1 || s.preset == 4) && f.right;
    return Publish(s, shoulder ? ShoulderShot(s, in, f) : NormalShot(s, in, f), dt, result);
}

}  // namespace mod_fixcam::core
