#include "seccam/core/pose.h"

#include <cmath>

#include "seccam/core/angles.h"

namespace mod_seccam::core {

namespace {
constexpr float kDroopCos = 0.64278764f;
constexpr float kDroopSin = -0.76604444f;
constexpr float kHeadForwardOffset = 0.224f;
constexpr float kHeadHeightOffset = 0.055f;
constexpr float kViewDistance = 12.0f;
}  // namespace

PitchCs PosePitch(float curPitchDeg, bool drooped) {
    if (drooped) return {kDroopCos, kDroopSin};
    const float p = curPitchDeg * kDegToRad;
    return {std::cos(p), std::sin(p)};
}

HeadBasis HeadBasisFor(float yaw, PitchCs p) {
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    return {{cy, sy, 0.0f}, {-sy * p.c, cy * p.c, p.s}, {sy * p.s, -cy * p.s, p.c}};
}

host::RwV3d FallbackHeadPoint(host::RwV3d P, float baseYaw, float curYaw, float curPitchDeg, float b, float c) {
    const float s0 = std::sin(baseYaw), c0 = std::cos(baseYaw);
    const float s1 = std::sin(curYaw), c1 = std::cos(curYaw);
    const float p = curPitchDeg * kDegToRad;
    const float sp = std::sin(p), cp = std::cos(p);
    return {P.x - kHeadForwardOffset * s0 - b * s1 * cp, P.y + kHeadForwardOffset * c0 + b * c1 * cp,
            P.z + kHeadHeightOffset + b * sp + c};
}

host::RwV3d FramePoint(host::RwV3d o, const HeadBasis& w, float a, float b, float c) {
    return {o.x + a * w.right.x + b * w.up.x + c * w.at.x, o.y + a * w.right.y + b * w.up.y + c * w.at.y,
            o.z + a * w.right.z + b * w.up.z + c * w.at.z};
}

void ViewMatrix(host::RwV3d eye, float curYaw, float curPitchDeg, float out[6]) {
    const float p = curPitchDeg * kDegToRad;
    const float cp = std::cos(p);
    out[0] = eye.x;
    out[1] = eye.y;
    out[2] = eye.z;
    out[3] = eye.x + kViewDistance * -std::sin(curYaw) * cp;
    out[4] = eye.y + kViewDistance * std::cos(curYaw) * cp;
    out[5] = eye.z + kViewDistance * std::sin(p);
}

}  // namespace mod_seccam::core
