/*
 * Decides whether a spot is being sprayed from positions, directions and reach, and bounds the
 * distances used for it. The test keeps no state and rejects on the cheap conditions first.
 */
#include "spray/core/spraying.h"

namespace mod_spray::core {

namespace {
constexpr float kMinDistance = 1.5f;
constexpr float kMaxReach = 8.0f;
constexpr float kMaxCast = 30.0f;
constexpr float kHandHeight = 0.4f;
constexpr float kTooClose = 0.15f;
constexpr float kInFrontOfWall = 0.08f;
constexpr float kFacingTag = 0.45f;
constexpr float kCameraOnTag = 0.55f;

float ClampDistance(float v, float max) {
    if (!IsFinite(v) || v < kMinDistance) return kMinDistance;
    return v > max ? max : v;
}
}  // namespace

float ClampReach(float reach) { return ClampDistance(reach, kMaxReach); }
float ClampCastDistance(float distance) { return ClampDistance(distance, kMaxCast); }

RwV3d ForwardFromMatrix(RwV3d matrixForward) { return NormalisedOrUp(matrixForward, kMinNormalLength); }

// Heading 0 gives (0, 1, 0) and a quarter turn, pi / 2, gives (-1, 0, 0); the result is level and
// already unit length.
RwV3d ForwardFromHeading(float heading) { return {-std::sin(heading), std::cos(heading), 0.0f}; }

bool IsSprayingSpot(const SpraySpot& spot, RwV3d pedPos, RwV3d pedForward, RwV3d cameraDirection, float reach) {
    if (!spot.used || !(spot.progress < 1.0f)) return false;
    const RwV3d d = spot.pos - RwV3d{pedPos.x, pedPos.y, pedPos.z + kHandHeight};
    const float dist = Length(d);
    // The lower bound also keeps the division below away from zero.
    if (!IsFinite(dist) || dist > ClampReach(reach) || dist < kTooClose) return false;
    const RwV3d u = d * (1.0f / dist);
    // -u points from the tag back to the player, so this demands the front side of the wall, up to
    // about 85 degrees off its normal.
    if (!(Dot(spot.normal, u * -1.0f) >= kInFrontOfWall)) return false;
    // Facing the tag within about 63 degrees is enough; otherwise the camera must point within
    // about 57 degrees of it.
    if (Dot(pedForward, u) >= kFacingTag) return true;
    return Dot(NormalisedOrUp(cameraDirection, kMinNormalLength), u) >= kCameraOnTag;
}

}  // namespace mod_spray::core
