/*
 * Computes head orientation and points from sines and cosines the caller supplies, so one cached
 * pair can serve several results. The head looks along the basis vector named up, and heading 0
 * faces +y.
 */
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

float PitchRadians(float curPitchDeg) { return curPitchDeg * kDegToRad; }

PitchCs PosePitch(float curPitchDeg, bool drooped, SinCosCache& pitchTrig) {
    if (drooped) return {kDroopCos, kDroopSin};
    const SinCos p = pitchTrig.Of(PitchRadians(curPitchDeg));
    return {p.c, p.s};
}

// Tilts by the pitch, then turns about z by the yaw; with both at zero the result is the identity
// basis.
HeadBasis HeadBasisFor(SinCos yaw, PitchCs p) {
    const float cy = yaw.c, sy = yaw.s;
    return {{cy, sy, 0.0f}, {-sy * p.c, cy * p.c, p.s}, {sy * p.s, -cy * p.s, p.c}};
}

host::RwV3d FallbackHeadPoint(host::RwV3d P, SinCos rest, SinCos heading, SinCos pitch, float b, float c) {
    const float s0 = rest.s, c0 = rest.c;
    const float s1 = heading.s, c1 = heading.c;
    const float sp = pitch.s, cp = pitch.c;
    // The mount offset follows the rest heading because the pivot does not turn with the head; b
    // then runs along the current heading. With zero angles, b = 0.25 and c = 0.095, the point is
    // P + (0, 0.474, 0.15).
    return {P.x - kHeadForwardOffset * s0 - b * s1 * cp, P.y + kHeadForwardOffset * c0 + b * c1 * cp,
            P.z + kHeadHeightOffset + b * sp + c};
}

host::RwV3d FramePoint(host::RwV3d o, const HeadBasis& w, float a, float b, float c) {
    return {o.x + a * w.right.x + b * w.up.x + c * w.at.x, o.y + a * w.right.y + b * w.up.y + c * w.at.y,
            o.z + a * w.right.z + b * w.up.z + c * w.at.z};
}

void ViewMatrix(host::RwV3d eye, SinCos heading, SinCos pitch, float out[6]) {
    const float cp = pitch.c;
    out[0] = eye.x;
    out[1] = eye.y;
    out[2] = eye.z;
    out[3] = eye.x + kViewDistance * -heading.s * cp;
    out[4] = eye.y + kViewDistance * heading.c * cp;
    out[5] = eye.z + kViewDistance * pitch.s;
}

}  // namespace mod_seccam::core
