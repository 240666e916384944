// The geometry of carrying a corpse on the left shoulder: frame time steps, the corpse pose from
// the carrier's bones, the arm bend of the carrier's left arm and the waist measurement.
#pragma once
#include "common/geom.h"

namespace mod_rored::core {

using fk::geom::Clamp;
using fk::geom::IsFinite;
using fk::geom::Vec3;

// Unit vector along an axis; (0, 1, 0) for one shorter than 1e-6 or not finite.
inline Vec3 UnitAxis(Vec3 v) { return fk::geom::NormalisedOrUp(v, 1e-6f); }

// Position and unit axes of a body.
struct BodyFrame {
    Vec3 pos, right, fwd, up;
};

// Step of the post-world hook: host step (1/50 s units) × 0.02 clamped to [0.001, 0.08]; 0.016
// when the step is not finite or not positive.
float FrameDtFromHostStep(float hostStep);
// Step of the script-driven tick: 0.016 for ms <= 0, else min(ms, 80) ms.
float TickDtFromMilliseconds(int milliseconds);

// Rodrigues' rotation of `src` about the unit `axis` by the angle whose cosine and sine are given.
Vec3 RotateAroundAxis(Vec3 src, Vec3 axis, float cosTheta, float sinTheta);

struct CarryInput {
    BodyFrame carrier, corpse;
    Vec3 carrierNeck;      // bone 5 of the carrier
    Vec3 carrierShoulder;  // bone 32 of the carrier, first bone of its left arm
    Vec3 corpseRoot;       // bone 1 of the corpse
    float carrierHalfWidth;
    float corpseHalfWidth, corpseHalfDepth;
};

struct CarryPose {
    BodyFrame corpse;          // where to write the corpse
    float palmAboveShoulder;   // wanted height of the left palm above the shoulder
};

// Non-finite bones fall back to estimates from the body frames.
CarryPose ComputeCarryPose(const CarryInput& in);

// Arm bend: from the shoulder pivot S and the hand H, in the carrier's right/up plane, moves the
// smoothed angle towards the one that lifts the palm to `palmAboveShoulder`. False (angle kept)
// when the arm vector is shorter than 0.08 or longer than 0.75, or an input is not finite.
bool StepArmBendAngle(Vec3 shoulder, Vec3 hand, Vec3 carrierRight, Vec3 carrierUp,
                      float palmAboveShoulder, float& smoothTheta);

// Waist size from a mesh's vertices (x, y, z triples in model space). Each field is set only when
// the measurement supports it; the caller keeps its defaults otherwise.
struct WaistMeasure {
    bool hasHalfWidth = false;
    float halfWidth = 0;
    bool hasHalfDepth = false;
    float halfDepth = 0;
};
WaistMeasure MeasureWaist(const float* xyz, int vertexCount);

constexpr int kMinMeshVertices = 16;
constexpr int kMaxMeshVertices = 20000;

}  // namespace mod_rored::core
