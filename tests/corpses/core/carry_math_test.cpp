// Carry pose, arm bend, frame steps and the waist measurement.
#include "corpses/core/carry_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace mod_rored::core {
namespace {

// Checks the pure calculations behind carrying, with plain numbers and no host: time steps,
// rotation about an axis, the corpse's pose on the shoulder, the smoothed arm bend, and the body's
// half width and depth taken from mesh vertices. The measured half sizes have the same meaning as
// those in CarryInput, where they set how far out and how high the corpse lies. The pose in turn
// yields palmAboveShoulder, the kind of height the arm bend aims the hand at. Bad input has a
// defined result throughout: a default step, a fallback position, an unchanged angle or a cleared
// flag.
TEST(FrameSteps, PostWorldAndTickSteps) {
    struct Case {
        float hostStep, dt;
    } cases[] = {{1.0f, 0.02f}, {0.0f, 0.016f}, {-2.0f, 0.016f}, {NAN, 0.016f}, {INFINITY, 0.016f},
                 {1000.0f, 0.08f}, {0.01f, 0.001f}};
    for (const Case& c : cases) EXPECT_NEAR(c.dt, FrameDtFromHostStep(c.hostStep), 1e-7f) << c.hostStep;
    EXPECT_NEAR(0.016f, TickDtFromMilliseconds(0), 1e-7f);
    EXPECT_NEAR(0.016f, TickDtFromMilliseconds(-7), 1e-7f);
    EXPECT_NEAR(0.033f, TickDtFromMilliseconds(33), 1e-7f);
    EXPECT_NEAR(0.08f, TickDtFromMilliseconds(500), 1e-7f);
}

TEST(Rotation, RodriguesAboutForwardAxis) {
    // The angle is passed as cosine and sine, here 0 and 1. Axis × vector is y × x = -z, which
    // fixes the turning direction: +x goes to -z.
    const Vec3 r = RotateAroundAxis({1, 0, 0}, {0, 1, 0}, 0.0f, 1.0f);  // 90°
    EXPECT_NEAR(0.0f, r.x, 1e-6f);
    EXPECT_NEAR(-1.0f, r.z, 1e-6f);
    // A vector along the axis must not change: 2 × 0.3 from the cosine term plus 2 × 0.7 from the
    // axis term is 2 again.
    const Vec3 same = RotateAroundAxis({0, 2, 0}, {0, 1, 0}, 0.3f, 0.95f);
    EXPECT_NEAR(2.0f, same.y, 1e-6f);
}

// A carrier at height 1 with its shoulder 0.42 above that and 0.18 to the left, and a corpse whose
// root is 0.1 above its position.
CarryInput Standing() {
    CarryInput in{};
    in.carrier = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    in.corpse = {{3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    in.carrierNeck = {0.0f, 0, 1.62f};
    in.carrierShoulder = {-0.18f, 0, 1.42f};
    in.corpseRoot = {3, 0, 0.1f};
    in.carrierHalfWidth = 0.18f;
    in.corpseHalfWidth = 0.18f;
    in.corpseHalfDepth = 0.125f;
    return in;
}

TEST(CarryPose, CorpseRootLandsOnShoulderTarget) {
    const CarryInput in = Standing();
    const CarryPose pose = ComputeCarryPose(in);
    // width = 0.18; reach = max(0.2582, 0.2484) = 0.2582; lateral = -clamp(0.0782) = -0.0782;
    // vertical = clamp(0.11625) = 0.11625.
    const Vec3 target{-0.18f - 0.0782f, 0.04f, 1.42f + 0.11625f};
    // Bone 1 sits 0.1 up in the corpse frame; with the new axes it maps to target.
    const Vec3 root = pose.corpse.pos + pose.corpse.up * 0.1f;
    EXPECT_NEAR(target.x, root.x, 1e-4f);
    EXPECT_NEAR(target.y, root.y, 1e-4f);
    EXPECT_NEAR(target.z, root.z, 1e-4f);
    EXPECT_NEAR(-1.0f, pose.corpse.fwd.y, 1e-6f);
    EXPECT_NEAR(0.9890159f, pose.corpse.up.z, 1e-6f);
    EXPECT_NEAR(0.14780942f, pose.corpse.up.x, 1e-6f);
    // Turning the corpse round also turns its right axis to -x, so the three axes keep the same
    // handedness.
    EXPECT_NEAR(-0.9890159f, pose.corpse.right.x, 1e-6f);
    // 0.01 + 0.11625 + 0.095 = 0.22125: the hand is to lie above the corpse's centre line, by a
    // share of its half depth.
    EXPECT_NEAR(0.01f + 0.11625f + 0.76f * 0.125f, pose.palmAboveShoulder, 1e-6f);
}

TEST(CarryPose, NonFiniteBonesFallBack) {
    CarryInput in = Standing();
    in.carrierNeck = {NAN, 0, 0};
    // One infinite component is enough to drop the whole shoulder point.
    in.carrierShoulder = {0, INFINITY, 0};
    in.corpseRoot = {NAN, NAN, NAN};
    const CarryPose pose = ComputeCarryPose(in);
    // Shoulder fallback = pos + 0.42 up - 0.18 right = (-0.18, 0, 1.42); root = corpse position.
    EXPECT_TRUE(IsFinite(pose.corpse.pos));
    // With the root taken as the corpse's position there is no offset left to subtract, so the
    // position itself lands on the target.
    EXPECT_NEAR(-0.18f - 0.0782f, pose.corpse.pos.x, 1e-4f);
    EXPECT_NEAR(1.42f + 0.11625f, pose.corpse.pos.z, 1e-4f);
}

TEST(ArmBend, LimitsAndSmoothing) {
    // A hand 0.05 or 0.8 from the shoulder is refused, one at about 0.42 is accepted.
    struct Case {
        Vec3 hand;
        bool applied;
    } cases[] = {{{-0.05f, 0, 0}, false}, {{-0.8f, 0, 0}, false}, {{-0.3f, 0, -0.3f}, true}, {{NAN, 0, 0}, false}};
    for (const Case& c : cases) {
        float theta = 0.1f;
        EXPECT_EQ(c.applied, StepArmBendAngle({0, 0, 0}, c.hand, {1, 0, 0}, {0, 0, 1}, 0.25f, theta));
        // A refused step must leave the angle from the previous frame as it was, not reset it.
        if (!c.applied) EXPECT_EQ(0.1f, theta);
    }
    // Hand straight out to the left (x = 0.5, y = 0): delta = atan2(0.1, F), smoothed by 35 %.
    float theta = 0;
    ASSERT_TRUE(StepArmBendAngle({0, 0, 0}, {-0.5f, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.1f, theta));
    const float delta = std::atan2(0.1f, std::sqrt(0.25f - 0.01f));
    EXPECT_NEAR(0.35f * delta, theta, 1e-5f);
    ASSERT_TRUE(StepArmBendAngle({0, 0, 0}, {-0.5f, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.1f, theta));
    // Each step keeps 65 % of the old angle and adds 35 % of the new one. With delta = 0.2014 the
    // angle is 0.0705, then 0.1163.
    EXPECT_NEAR(0.35f * delta + 0.65f * 0.35f * delta, theta, 1e-5f);
    // Hand hanging down: delta clamps at 0.48; hand raised above the shoulder: at -0.22.
    struct Clamped {
        Vec3 hand;
        float delta;
    } clamped[] = {{{0, 0, -0.5f}, 0.48f}, {{0, 0, 0.5f}, -0.22f}};
    for (const Clamped& c : clamped) {
        theta = 0;
        // From zero, the clamped steps come out as 0.35 × 0.48 = 0.168 and 0.35 × -0.22 = -0.077.
        ASSERT_TRUE(StepArmBendAngle({0, 0, 0}, c.hand, {1, 0, 0}, {0, 0, 1}, 0.05f, theta));
        EXPECT_NEAR(0.35f * c.delta, theta, 1e-5f);
    }
}

// Packs x, y, z per vertex, with rings spread evenly from height 0 to 1.8. It needs at least two
// rings, because the height is divided by rings - 1.
std::vector<float> Cylinder(float halfWidth, float halfDepth, int rings, int perRing) {
    std::vector<float> xyz;
    for (int r = 0; r < rings; ++r) {
        const float z = 1.8f * static_cast<float>(r) / static_cast<float>(rings - 1);
        for (int k = 0; k < perRing; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(perRing);
            xyz.insert(xyz.end(), {halfWidth * std::cos(a), halfDepth * std::sin(a), z});
        }
    }
    return xyz;
}

TEST(Waist, MeasuresAnEllipticBody) {
    // For an ellipse sampled evenly, sqrt(2·var) equals the semi-axis.
    const std::vector<float> mesh = Cylinder(0.2f, 0.12f, 31, 24);
    const WaistMeasure m = MeasureWaist(mesh.data(), static_cast<int>(mesh.size() / 3));
    ASSERT_TRUE(m.hasHalfWidth);
    ASSERT_TRUE(m.hasHalfDepth);
    EXPECT_NEAR(0.2f, m.halfWidth, 1e-3f);
    EXPECT_NEAR(0.12f, m.halfDepth, 1e-3f);
}

TEST(Waist, RejectsUnusableMeshes) {
    const std::vector<float> flat = [] {
        std::vector<float> v = Cylinder(0.2f, 0.12f, 31, 24);
        for (std::size_t i = 2; i < v.size(); i += 3) v[i] *= 0.2f;  // 0.36 m tall
        return v;
    }();
    EXPECT_FALSE(MeasureWaist(flat.data(), static_cast<int>(flat.size() / 3)).hasHalfWidth);
    // Full height, but just 15 vertices, which is too few to measure.
    const std::vector<float> few = Cylinder(0.2f, 0.12f, 3, 5);
    EXPECT_FALSE(MeasureWaist(few.data(), 15).hasHalfWidth);
    EXPECT_FALSE(MeasureWaist(nullptr, 100).hasHalfWidth);
    const std::vector<float> wide = Cylinder(0.33f, 0.02f, 31, 24);
    const WaistMeasure w = MeasureWaist(wide.data(), static_cast<int>(wide.size() / 3));
    EXPECT_FALSE(w.hasHalfDepth);  // 0.02 is below the 0.05 floor
}

}  // namespace
}  // namespace mod_rored::core
