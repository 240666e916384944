/*
 * Turns the player's situation into the camera wanted for one frame: position, look-at point, FOV
 * and smoothing rates. Both shots offset a wanted position from the followed point and pass it
 * through RaycastSafeCamera, which shortens the line when the line test reports a hit.
 * ShoulderShot only reads State, while NormalShot can store a new diagonal and its switch time
 * through PickDiagonal, so that choice carries over to later frames.
 */
#include "fixcam_shot.h"

#include <cmath>

namespace mod_fixcam::core {

namespace {

// Radians for 45, 135, -135 and -45 degrees around the world z axis. The index is what
// State::autoYawSlot stores, and the order is also the search order in PickDiagonal.
constexpr float kDiagonals[4] = {0.785398f, 2.356194f, -2.356194f, -0.785398f};

struct Framing {
    float height, distance, fov, look;
    bool bob;
};

// Indexed by preset. A row missing here would be zero-filled and give that preset no distance and
// no FOV.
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
    // Stays 0.3 in front of the hit: with len 6 and a hit at 4, d is 3.7 and the Lerp factor about
    // 0.62. Clamp applies its upper bound last, so d never exceeds len even when len is below
    // 0.95.
    const float d = Clamp(Length(hit - origin) - 0.3f, 0.95f, len);
    return {Lerp(origin, wanted, d / len), d};
}

// Heading 0 looks along +y and a quarter turn of +pi/2 looks along -x, matching the atan2(-x, y)
// used when the heading is read from a matrix.
Vec3 Forward(float h) { return {-std::sin(h), std::cos(h), 0}; }

// The preset only matters on foot and for vehicle kind 0; the clamp keeps it inside both tables.
Framing FramingFor(const State& s, const FrameInput& in) {
    const int preset = std::clamp(s.preset, 0, kPresetCount - 1);
    if (!in.inVehicle) return kOnFoot[preset];
    return in.vehicleKind == 2 ? kAircraft : in.vehicleKind == 1 ? kTurretVehicle : kInVehicle[preset];
}

// The camera on one of the four diagonals around the followed point.
struct Diagonals {
    const FrameInput& in;
    Vec3 origin, P, F;
    float distance, shift;
    float height, bob, kickRise;  // added to P.z in this order
    float panYaw;

    SafePoint At(int slot) const {
        // The heading is not part of the angle, so the camera keeps its world direction when the
        // player turns. With no pan, slot 0 and distance 5.8 put it about 4.1 along both x and y.
        const float a = panYaw + kDiagonals[slot];
        const Vec3 wanted{P.x + distance * std::cos(a) + shift * F.x, P.y + distance * std::sin(a) + shift * F.y,
                          P.z + height + bob + kickRise};
        // Vehicles count as obstacles only on foot; otherwise the followed vehicle could block its
        // own camera.
        return RaycastSafeCamera(in, origin, wanted, !in.inVehicle);
    }
};

// The current diagonal, or (when it has little room and the last switch is over 0.9 s old) the
// first other diagonal with clearly more room.
Vec3 PickDiagonal(State& s, const Diagonals& diagonals, std::uint32_t nowMs) {
    const int current = std::clamp(s.autoYawSlot, 0, 3);
    SafePoint best = diagonals.At(current);
    // One line test is enough on most calls with room to spare. The unsigned subtraction stays
    // correct when the millisecond clock wraps.
    if (!(best.free < 2.0f && nowMs - s.lastSwitchMs > 900)) return best.point;
    int bestSlot = current;
    for (int slot = 0; slot < 4; ++slot) {
        if (slot == current) continue;
        const SafePoint candidate = diagonals.At(slot);
        // The margin is measured against the best so far, not the current slot: from 1.5, a
        // candidate with 2.5 wins, and a later one with 3.0 then loses because it needs more than
        // 3.15.
        if (candidate.free > best.free + 0.65f) {
            best = candidate;
            bestSlot = slot;
        }
    }
    // Without a switch the time stays as it was, so the search may run again next frame.
    if (bestSlot != current) {
        s.autoYawSlot = bestSlot;
        s.lastSwitchMs = nowMs;
    }
    return best.point;
}

}  // namespace

WeaponHandling HandlingOf(int type) {
    switch (type) {
        case 25: case 26: case 27: return {56, 2.05f, 0.9f, 4.8f};
        case 28: case 29: case 32: return {54, 1.78f, 0.3f, 10.5f};
        case 30: case 31: case 33: return {49, 1.85f, 0.45f, 7};
        default: return {51, 1.7f, 0.55f, 7};
    }
}

Shot ShoulderShot(const State& s, const FrameInput& in, const Situation& f) {
    const Vec3 F = Forward(f.h), Rt{std::cos(f.h), std::sin(f.h), 0}, P = f.P;
    const float back = f.weapon.shoulderDistance + 0.12f * f.r;
    const float bob = s.preset == 4 ? 0.04f * std::sin(1.3f * s.swayPhase) : 0.0f;
    // For heading 0, the default weapon and no recoil or bob, this is P plus (0.52, -1.7, 0.72):
    // right, behind and above.
    const Vec3 wanted{P.x - back * F.x + 0.52f * Rt.x, P.y - back * F.y + 0.52f * Rt.y,
                      P.z + 0.72f + bob + 0.04f * f.r};
    Shot shot{};
    shot.camera = RaycastSafeCamera(in, {P.x, P.y, P.z + 0.65f}, wanted, true).point;
    if (f.hasTarget) {
        shot.look = {f.T.x, f.T.y, f.T.z + 0.45f + 0.5f * s.aimPitch + 0.096f * f.r};
    } else {
        // Aiming at a point 18 ahead needs a larger pitch factor than the target branch, where
        // pitch only nudges the view around the target.
        shot.look = {P.x + 18 * F.x, P.y + 18 * F.y, P.z + 0.72f + 2.2f * s.aimPitch + 0.12f * f.r};
    }
    shot.fov = Clamp(f.weapon.shoulderFov - 1.8f * f.r, 38, 75);
    shot.positionRate = 11.5f;
    shot.lookRate = 16;
    return shot;
}

Shot NormalShot(State& s, const FrameInput& in, const Situation& f) {
    const Framing framing = FramingFor(s, in);
    const float camBob = framing.bob ? 0.12f * std::sin(1.15f * s.swayPhase) : 0.0f;
    const float lookBob = framing.bob ? 0.06f * std::sin(1.15f * s.swayPhase + 0.5f) : 0.0f;
    const bool aiming = !in.inVehicle && f.right;
    const float lookAhead = aiming ? 2.0f : 0.0f, fovChange = aiming ? -8.0f : 0.0f;
    const float originLift = !in.inVehicle ? 0.65f : in.vehicleKind == 2 ? 2.2f : 1.25f;
    const Vec3 P = f.P, F = Forward(f.h);
    const Diagonals diagonals{in,
                              {P.x, P.y, P.z + originLift},
                              P,
                              F,
                              aiming ? framing.distance * 0.88f : framing.distance,
                              aiming ? 0.6f : 0.0f,
                              framing.height,
                              camBob,
                              0.072f * f.r,
                              s.aimPanYaw};
    Shot shot{};
    shot.camera = PickDiagonal(s, diagonals, in.nowMs);
    if (f.hasTarget && f.right) {
        // Looks 45 percent of the way from the player to the target, which keeps both in view. The
        // heights are blended with the same weights after each gets its own lift.
        shot.look = {0.45f * f.T.x + 0.55f * P.x, 0.45f * f.T.y + 0.55f * P.y,
                     0.6f * s.aimPitch + 0.45f * (f.T.z + 0.45f) + 0.55f * (P.z + framing.look)};
    } else {
        shot.look = {P.x + lookAhead * F.x, P.y + lookAhead * F.y, P.z + framing.look + lookBob + s.aimPitch};
    }
    shot.look.z += 0.12f * f.r;
    // On-foot preset 0 while aiming gives 68 - 8 = 60, less 2 for each unit of recoil.
    shot.fov = Clamp(framing.fov + fovChange - 2 * f.r, 38, 82);
    shot.positionRate = 7.5f;
    shot.lookRate = 11;
    return shot;
}

}  // namespace mod_fixcam::core
