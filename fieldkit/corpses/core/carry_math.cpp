/*
 * Turns bone positions and body sizes into the pose of a carried corpse and the bend of the arm
 * that holds it. ComputeCarryPose places the corpse and also yields the palm height that
 * StepArmBendAngle takes as its goal. The arm step moves an angle owned by the caller a little on
 * each call, while the other functions depend on their arguments alone. MeasureWaist estimates
 * body half sizes from mesh vertices and reports width and depth separately, since either can fail
 * alone.
 */
#include "carry_math.h"

#include <algorithm>
#include <cmath>

namespace mod_rored::core {

float FrameDtFromHostStep(float hostStep) {
    if (!IsFinite(hostStep) || !(hostStep > 0.0f)) return 0.016f;
    // A step of 1 gives 0.02 s, and a long stall with step 5 is cut from 0.1 to 0.08.
    return Clamp(hostStep * 0.02f, 0.001f, 0.08f);
}

float TickDtFromMilliseconds(int milliseconds) {
    if (milliseconds <= 0) return 0.016f;
    return static_cast<float>(std::min(milliseconds, 80)) * 0.001f;
}

// The last term restores the part of src along the axis, so a vector parallel to the axis comes
// back unchanged. This holds only if the axis has unit length and c and s belong to the same
// angle.
Vec3 RotateAroundAxis(Vec3 src, Vec3 axis, float c, float s) {
    return src * c + Cross(axis, src) * s + axis * (Dot(axis, src) * (1.0f - c));
}

namespace {

Vec3 FiniteOr(Vec3 v, Vec3 fallback) { return IsFinite(v) ? v : fallback; }

// 8.5° tilt of the corpse against the carrier's axes.
constexpr float kTiltCos = 0.9890159f;
constexpr float kTiltSin = 0.14780942f;

}  // namespace

CarryPose ComputeCarryPose(const CarryInput& in) {
    const BodyFrame& p = in.carrier;
    const BodyFrame& q = in.corpse;
    const Vec3 neck = FiniteOr(in.carrierNeck, p.pos + p.up * 0.62f);
    const Vec3 shoulder = FiniteOr(in.carrierShoulder, p.pos + p.up * 0.42f - p.right * 0.18f);
    const Vec3 root = FiniteOr(in.corpseRoot, q.pos);

    // Offset of the root bone from the corpse's position, in the corpse's present axes. It is
    // applied again in the new axes below, so that the bone, not the body's origin, lands on the
    // target.
    const Vec3 d = root - q.pos;
    const Vec3 local{Dot(d, q.right), Dot(d, q.fwd), Dot(d, q.up)};

    CarryPose pose;
    // The corpse faces backwards. Right is reversed along with forward, and both right and up
    // carry the same tilt, so the three axes stay perpendicular and keep their handedness.
    pose.corpse.fwd = -p.fwd;
    pose.corpse.up = p.up * kTiltCos + p.right * kTiltSin;
    pose.corpse.right = p.right * -kTiltCos + p.up * kTiltSin;

    const float width = Clamp(Dot(p.right, neck - shoulder), 0.12f, 0.26f);
    const float reach = std::max(0.74f * in.corpseHalfWidth + 0.125f,
                                 0.62f * in.corpseHalfWidth + 0.76f * in.carrierHalfWidth);
    // Negative means outwards, to the carrier's left. With both half widths 0.17 and a neck
    // distance of 0.18, reach is 0.251 and the corpse shifts 0.071 outwards.
    const float lateral = -Clamp(reach - width, 0.065f, 0.165f);
    const float vertical = Clamp(0.01f + 0.85f * in.corpseHalfDepth, 0.075f, 0.155f);

    const Vec3 target = shoulder + p.right * lateral + p.up * vertical + p.fwd * 0.04f;
    pose.corpse.pos = target - (pose.corpse.right * local.x + pose.corpse.fwd * local.y + pose.corpse.up * local.z);
    pose.palmAboveShoulder = 0.01f + vertical + 0.76f * in.corpseHalfDepth;
    return pose;
}

bool StepArmBendAngle(Vec3 shoulder, Vec3 hand, Vec3 carrierRight, Vec3 carrierUp,
                      float palmAboveShoulder, float& smoothTheta) {
    if (!IsFinite(shoulder) || !IsFinite(hand)) return false;
    const Vec3 v = hand - shoulder;
    // Negated so that x grows outwards from the left shoulder.
    const float x = -Dot(v, carrierRight);
    const float y = Dot(v, carrierUp);
    const float dist = std::sqrt(x * x + y * y);
    if (!IsFinite(dist) || dist < 0.08f || dist > 0.75f) return false;
    const float c = palmAboveShoulder < 0.1f ? 0.1f : std::min(palmAboveShoulder, dist - 0.01f);
    // The floor under the root matters for arms of 0.08 to 0.1, where the minimum lift of 0.1 is
    // longer than the arm itself.
    const float f = std::sqrt(std::max(dist * dist - c * c, 0.0004f));
    const float delta = Clamp(std::atan2(c, f) - std::atan2(y, x), -0.22f, 0.48f);
    // Each call covers 35% of the remaining difference, whatever the frame time. A level arm of
    // 0.5 with a wanted lift of 0.3 needs 0.64 rad, is limited to 0.48, and moves a zero angle to
    // 0.168.
    smoothTheta += (delta - smoothTheta) * 0.35f;
    return true;
}

namespace {

bool InMeshBox(float x, float y, float z) {
    return IsFinite(x) && IsFinite(y) && IsFinite(z) && std::fabs(x) <= 3.0f && std::fabs(y) <= 3.0f &&
           std::fabs(z) <= 4.0f;
}

}  // namespace

// Expects 3 × vertexCount floats. Vertices that are not finite or lie far out are skipped, and too
// few usable ones or an implausible height leave both flags false.
WaistMeasure MeasureWaist(const float* xyz, int vertexCount) {
    WaistMeasure out;
    if (!xyz || vertexCount < kMinMeshVertices || vertexCount > kMaxMeshVertices) return out;

    int usable = 0;
    float zMin = 0, zMax = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const float x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
        if (!InMeshBox(x, y, z)) continue;
        if (usable == 0 || z < zMin) zMin = z;
        if (usable == 0 || z > zMax) zMax = z;
        ++usable;
    }
    const float height = zMax - zMin;
    if (usable < kMinMeshVertices || height < 0.8f || height > 3.2f) return out;

    // The waist is sought between 54% and 66% of the height. For a mesh 1.8 high that is 0.97 to
    // 1.19 above its lowest vertex.
    const float bandLow = zMin + 0.54f * height, bandHigh = zMin + 0.66f * height;
    auto inBand = [&](float x, float y, float z) {
        return InMeshBox(x, y, z) && z >= bandLow && z <= bandHigh && std::fabs(x) <= 0.34f &&
               std::fabs(y) <= 0.32f;
    };
    int n = 0;
    double sumX = 0, sumY = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const float x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
        if (!inBand(x, y, z)) continue;
        sumX += x;
        sumY += y;
        ++n;
    }
    if (n < 8) return out;
    const double meanX = sumX / n, meanY = sumY / n;
    double varX = 0, varY = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const float x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
        if (!inBand(x, y, z)) continue;
        varX += (x - meanX) * (x - meanX);
        varY += (y - meanY) * (y - meanY);
    }
    // Points spread evenly in angle round an ellipse have a variance of half the squared
    // semi-axis, so doubling it before the root recovers the half size: variance 0.02 gives 0.2.
    const float sx = static_cast<float>(std::sqrt(2.0 * varX / n));
    const float sy = static_cast<float>(std::sqrt(2.0 * varY / n));
    // Plausibility is judged before clamping: 0.08 is accepted and reported as 0.11, while 0.05 is
    // rejected.
    if (sx > 0.06f && sx < 0.34f) {
        out.hasHalfWidth = true;
        out.halfWidth = Clamp(sx, 0.11f, 0.28f);
    }
    if (sy > 0.05f && sy < 0.28f) {
        out.hasHalfDepth = true;
        out.halfDepth = Clamp(sy, 0.08f, 0.165f);
    }
    return out;
}

}  // namespace mod_rored::core
