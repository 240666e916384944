// Handcuff placement from the rebuilt wrist and elbow bones (expected values worked out by hand
// from the placement rules).
#include <gtest/gtest.h>

#include "handcuffs/core/cuff_pose.h"

namespace {

using namespace mod_handcuf::core;

// Angles are in degrees and get a tolerance ten times wider than the offsets and the scale.
void ExpectPose(const CuffPose& want, const CuffPose& got) {
    EXPECT_NEAR(want.offsetX, got.offsetX, 1e-4f);
    EXPECT_NEAR(want.offsetY, got.offsetY, 1e-4f);
    EXPECT_NEAR(want.offsetZ, got.offsetZ, 1e-4f);
    EXPECT_NEAR(want.angleX, got.angleX, 1e-3f);
    EXPECT_NEAR(want.angleY, got.angleY, 1e-3f);
    EXPECT_NEAR(want.angleZ, got.angleZ, 1e-3f);
    EXPECT_NEAR(want.scale, got.scale, 1e-4f);
}

TEST(CuffPlacement, Cases) {
    // The input holds wrist and elbow of one arm, then of the other, the chest position and the
    // chest's three axes. The offsets are expected along those axes, not along the world's.
    struct Case {
        const char* name;
        CuffPlacementInput in;
        CuffPose want;
    };
    // In the first row the wrists are 0.1 apart in x and 0.02 in y; atan(0.02 / 0.1) is 11.30993
    // degrees, which on top of the default 10 gives angle Y 21.30993. In the last row the span is
    // far steeper, so the clamped 25 gives 35.
    const Case cases[] = {
        {"forearms 0.25 and 0.26, gap 0.11 tilted in both planes",
         {{-0.05f, 0, 0.1f}, {-0.05f, 0, 0.35f}, {0.05f, 0.02f, 0.14f}, {0.05f, 0.02f, 0.40f},
          {0.1f, 0.2f, 0.3f}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
         {-0.17f, -0.1663f, -0.1f, -90, 21.30993f, 24.48955f, 1.445195f}},
        {"forearms of 1 m are out of range: f = 1, scale from the gap alone, span across",
         {{0, 0, 0}, {0, 0, 1}, {0.1f, 0, 0}, {0.1f, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
         {0.07f, -0.022f, 0.14f, -90, 10, 2, 1.390912f}},
        {"untrusted gap of 0.5 m with out-of-range forearms keeps the default scale",
         {{0, 0, 0}, {0, 0, 1}, {0.5f, 0, 0}, {0.5f, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
         {0.27f, -0.022f, 0.14f, -90, 10, 2, 1.31f}},
        {"steep span clamps the tilt to 25 degrees and the scale to 1.85",
         {{0, 0, 0}, {0, 0.3f, 0}, {0.006f, 0.2f, 0}, {0.006f, 0.5f, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
         {0.1655294f, -0.0258824f, 0.003f, -90, 35, 2, 1.85f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPose(c.want, ComputeCuffPlacement(c.in));
    }
}

TEST(CuffPlacement, CollapsedBonesGiveTheDefaultAnglesAndScale) {
    CuffPlacementInput in{};
    in.chestRight = {1, 0, 0};
    in.chestUp = {0, 1, 0};
    in.chestAt = {0, 0, 1};
    // With every bone at the origin there is no span to measure, so angles and scale must be
    // exactly the defaults. The fixed offsets of 0.02 and -0.022 still apply.
    const CuffPose pose = ComputeCuffPlacement(in);
    EXPECT_EQ(kDefaultCuffPose.angleX, pose.angleX);
    EXPECT_EQ(kDefaultCuffPose.angleY, pose.angleY);
    EXPECT_EQ(kDefaultCuffPose.angleZ, pose.angleZ);
    EXPECT_EQ(kDefaultCuffPose.scale, pose.scale);
    EXPECT_NEAR(0.02f, pose.offsetX, 1e-6f);
    EXPECT_NEAR(-0.022f, pose.offsetY, 1e-6f);
}

}  // namespace
