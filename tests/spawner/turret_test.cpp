// Turret transform math, its validation and where it is kept.
#include <cmath>

#include "spawner_fixture.h"

namespace spawner_test {
namespace {

// Checks the rotation and heading functions as plain math, comparing vectors component by
// component with a small tolerance, and then follows a transform through SetTurretTransform. There
// a call is first validated, then kept as a short-lived preview while nothing is configured, or
// stored in the turret table once Configure has run. The last test depends on that order, since
// its first half needs the unconfigured state.
void ExpectVec(Vec3 want, Vec3 got) {
    EXPECT_NEAR(want.x, got.x, 1e-5f);
    EXPECT_NEAR(want.y, got.y, 1e-5f);
    EXPECT_NEAR(want.z, got.z, 1e-5f);
}

TEST(TurretMath, RotationAboutZTurnsTheVehicleRows) {
    const Axes vehicle{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // With identity rows a quarter turn about Z makes right the old forward and forward the
    // negated old right, while up stays.
    const Axes a = TurretAxes({0, 0, 90}, vehicle);
    ExpectVec({0, 1, 0}, a.right);
    ExpectVec({-1, 0, 0}, a.forward);
    ExpectVec({0, 0, 1}, a.up);
    // Rows are combined from the vehicle's rows, whatever they are.
    const Axes turned{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    const Axes b = TurretAxes({0, 0, 90}, turned);
    ExpectVec({-1, 0, 0}, b.right);
    ExpectVec({0, -1, 0}, b.forward);
    // About X, forward rises to the old up and up falls to the negated old forward; about Y below,
    // right turns to the negated up and up to the old right.
    const Axes c = TurretAxes({90, 0, 0}, vehicle);
    ExpectVec({1, 0, 0}, c.right);
    ExpectVec({0, 0, 1}, c.forward);
    ExpectVec({0, -1, 0}, c.up);
    const Axes d = TurretAxes({0, 90, 0}, vehicle);
    ExpectVec({0, 0, -1}, d.right);
    ExpectVec({1, 0, 0}, d.up);
}

TEST(TurretMath, HeadingWrapsIntoPlusMinusPi) {
    EXPECT_NEAR(0.0f, HeadingOf({0, 1, 0}), 1e-6f);
    EXPECT_NEAR(1.5707963f, HeadingOf({-1, 0, 0}), 1e-6f);
    // The degrees added are 0.5 rad plus the gap from 3.0 to pi, so the sum is pi + 0.5 and wraps
    // to -pi + 0.5.
    EXPECT_NEAR(-3.14159265f + 0.5f, TurretHeading(3.0f, 0.5f * 57.29578f + (3.14159265f - 3.0f) * 57.29578f), 1e-4f);
    EXPECT_NEAR(-1.5707963f, TurretHeading(3.14159265f, 90.0f), 1e-4f);
    EXPECT_NEAR(1.5707963f, TurretHeading(-3.14159265f, -90.0f), 1e-4f);
    EXPECT_NEAR(0.1f, TurretHeading(0.1f, 720.0f), 1e-4f);
}

TEST_F(SpawnerTest, TurretTransformsAreValidatedThenStoredOrPreviewed) {
    world.vehicles[700] = {1000.0f, {0, 0, 0}};
    world.peds[601] = FakePed{};
    const float good[6] = {0.1f, -0.5f, 1.0f, 0, 0, 90.0f};
    const float bad[6] = {0.1f, NAN, 1.0f, 0, 0, 90.0f};
    const float huge[6] = {0.1f, 0, 1.0f, 0, INFINITY, 90.0f};
    // Each of these five calls breaks one thing: ped handle 0, vehicle handle 0, no buffer, NaN in
    // the offset, infinity in the rotation. None may be applied or start a preview.
    SetTurretTransform(s, world, now, 0, 700, good);
    SetTurretTransform(s, world, now, 601, 0, good);
    SetTurretTransform(s, world, now, 601, 700, nullptr);
    SetTurretTransform(s, world, now, 601, 700, bad);
    SetTurretTransform(s, world, now, 601, 700, huge);
    EXPECT_TRUE(world.applied.empty());
    EXPECT_EQ(0, preview.slot.active);

    // Not configured: a preview kept for 250 ms.
    SetTurretTransform(s, world, now, 601, 700, good);
    ASSERT_EQ(1u, world.applied.size());
    EXPECT_EQ(1, preview.slot.active);
    EXPECT_FLOAT_EQ(90.0f, preview.slot.rotation.z);
    EXPECT_EQ(0, s.spw.turrets[0].active);
    // The limit is inclusive: at exactly 250 ms the preview is applied a second time, and one
    // millisecond later it is dropped without another application.
    Frame(250);
    EXPECT_EQ(2u, world.applied.size());
    Frame(1);
    EXPECT_EQ(2u, world.applied.size());
    EXPECT_EQ(0, preview.slot.active);

    // Configured: stored, one entry per gunner, 140 at most.
    Configure(s, 10);
    SetTurretTransform(s, world, now, 601, 700, good);
    const float again[6] = {0.2f, -0.5f, 1.0f, 0, 0, 45.0f};
    // The same gunner again overwrites entry 0, so the angle changes from 90 to 45 and entry 1
    // stays free.
    SetTurretTransform(s, world, now, 601, 700, again);
    EXPECT_EQ(1, s.spw.turrets[0].active);
    EXPECT_FLOAT_EQ(45.0f, s.spw.turrets[0].rotation.z);
    EXPECT_EQ(0, s.spw.turrets[1].active);
    // Gunner 601 holds entry 0, so handles 1001 to 1139 fill entries 1 to 139. Handle 1140 finds
    // the table full and is dropped without pushing anyone out.
    for (int i = 1; i < 141; ++i) SetTurretTransform(s, world, now, 1000 + i, 700, good);
    EXPECT_EQ(1139, s.spw.turrets[139].pedHandle);
    for (const TurretSlot& t : s.spw.turrets) EXPECT_NE(1140, t.pedHandle);
    EXPECT_EQ(0, preview.slot.active);
}

}  // namespace
}  // namespace spawner_test
