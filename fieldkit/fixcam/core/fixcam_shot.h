// The camera a frame wants before smoothing: over the shoulder while aiming, otherwise the
// preset's framing on one of four diagonals around the followed point.
#pragma once
#include <algorithm>

#include "fixcam/core/fixcam_frame.h"

namespace mod_fixcam::core {

// Shoulder framing and recoil of the weapon type in hand.
struct WeaponHandling {
    float shoulderFov, shoulderDistance, kick, decay;
};

WeaponHandling HandlingOf(int type);

// What one computed frame works with.
struct Situation {
    float dt;
    Vec3 P;            // followed position
    float h;           // heading, turned by the mouse and auto-aim
    bool canAim;
    bool right, left;
    WeaponHandling weapon;
    bool mouseTurn = false;
    bool hasTarget = false;
    Vec3 T{};          // target position
    float r = 0;       // recoil after this frame's kick and decay
};

// The camera wanted this frame, before smoothing, with the smoothing rates it asks for.
struct Shot {
    Vec3 camera, look;
    float fov, positionRate, lookRate;
};

// Over the right shoulder, looking at the target or far ahead.
Shot ShoulderShot(const State& s, const FrameInput& in, const Situation& f);
// The preset's framing on a diagonal (switching diagonal when a wall blocks it), pulled in and
// shifted forward while aiming on foot.
Shot NormalShot(State& s, const FrameInput& in, const Situation& f);

// A NaN value gives `lo`.
inline float Clamp(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }

}  // namespace mod_fixcam::core
