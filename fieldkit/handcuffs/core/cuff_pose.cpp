/*
 * Derives the offset, angles and scale of the cuff model from the wrist, elbow and chest matrices.
 * Each measurement is used only within a plausible range, and otherwise the matching default
 * stays. CachedCuffPlacement repeats the last result while the input bits are unchanged.
 */
#include "cuff_pose.h"

#include <algorithm>
#include <cmath>

#include "common/same_bits.h"

namespace mod_handcuf::core {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kWristBlend = 0.86f;           // wrist point between wrist (0.86) and elbow (0.14)
constexpr float kReferenceForearm = 0.255f;
constexpr float kReferenceGap = 0.085f;
constexpr float kDefaultScale = 1.31f;
constexpr float kMaxScale = 1.85f;
constexpr float kMinScale = 0.9f;
constexpr float kMaxTilt = 25.0f;

Vec3 Lerp(Vec3 wrist, Vec3 elbow) { return kWristBlend * wrist + (1.0f - kWristBlend) * elbow; }

float TiltDegrees(float side, float along) {
    return std::clamp(std::atan2(side, along) * kRadToDeg, -kMaxTilt, kMaxTilt);
}

}  // namespace

CuffPose ComputeCuffPlacement(const CuffPlacementInput& in) {
    const float forearm =
        (Length(in.rightWrist - in.rightElbow) + Length(in.leftWrist - in.leftElbow)) * 0.5f;
    const Vec3 rightPoint = Lerp(in.rightWrist, in.rightElbow);
    const Vec3 leftPoint = Lerp(in.leftWrist, in.leftElbow);
    const Vec3 span = leftPoint - rightPoint;
    const float gap = Length(span);
    // An implausible gap is left out of the scale, though the span still feeds the angles and
    // offsets.
    const bool gapTrusted = gap > 0.02f && gap < 0.35f;

    CuffPose pose = kDefaultCuffPose;
    float f = 1.0f;
    if (forearm > 0.08f && forearm < 0.8f) {
        f = forearm / kReferenceForearm;
        const float gapFactor = gapTrusted ? gap / kReferenceGap : f;
        // With forearm 0.255 and gap 0.085 both factors are 1 and the scale is 1.31. Without a
        // trusted gap, gapFactor equals f, so the forearm alone decides.
        pose.scale = std::clamp((0.65f * f + 0.35f * gapFactor) * kDefaultScale, kMinScale, kMaxScale);
    } else if (gapTrusted) {
        // No lower clamp is needed: the smallest trusted gap, just over 0.02, already gives about
        // 0.96, above kMinScale.
        pose.scale = std::min((0.35f * gap / kReferenceGap + 0.65f) * kDefaultScale, kMaxScale);
    }

    // Taking the absolute value makes the tilt independent of which way the span points along the
    // chest's at axis. Tilts are clamped to 25 degrees before the bias, so angleY stays within -15
    // to 35.
    const float along = std::fabs(Dot(in.chestAt, span));
    if (along > 0.005f) {
        pose.angleY = TiltDegrees(Dot(in.chestRight, span), along) + 10.0f;
        pose.angleZ = TiltDegrees(Dot(in.chestUp, span), along) + 2.0f;
    }

    const Vec3 mid = (rightPoint + leftPoint) * 0.5f - in.chest;
    pose.offsetX = Dot(in.chestRight, mid) + 0.02f * f;
    pose.offsetY = Dot(in.chestUp, mid) - 0.022f * f;
    pose.offsetZ = Dot(in.chestAt, mid);
    return pose;
}

CuffPose CachedCuffPlacement(PlacementCache& cache, const CuffPlacementInput& in) {
    static_assert(sizeof(CuffPlacementInput) == 24 * sizeof(float), "compared word for word");
    if (cache.valid && fk::SameBits(cache.input, in)) return cache.pose;
    cache.pose = ComputeCuffPlacement(in);
    cache.input = in;
    cache.valid = true;
    return cache.pose;
}

}  // namespace mod_handcuf::core
