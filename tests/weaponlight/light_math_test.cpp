// Darkness, beam and spot decisions of the weapon light.
#include <gtest/gtest.h>

#include <cmath>

#include "weaponlight/core/light_math.h"

namespace {

using namespace mod_weaponlight::core;

// Checks the arithmetic behind the weapon light without a simulated host: fixed inputs go into
// free functions and the returned numbers are compared. The darkness cases run over area, clock
// and car; the spot cases follow a hit distance into a spot radius, a light radius and the rings
// of the dark hole; the rest cover beam directions and the lamp corona. The tests share no state.
TEST(Darkness, TimeOfDayTable) {
    struct Case { std::uint32_t area; int h, m; bool car; bool on; bool outdoor; int alpha; };
    const Case cases[] = {
        {0, 20, 30, false, true, true, 94},   // s = 0.5, k = 0.5
        {0, 20, 30, true, true, true, 77},
        {0, 12, 0, false, false, false, 0},
        {0, 23, 0, false, true, true, 188},
        {0, 3, 0, true, true, true, 155},
        {0, 19, 30, false, false, false, 0},  // dusk starts after 19:30
        {0, 19, 31, false, false, false, 0},  // k at or below 0.01
        {0, 5, 30, false, true, true, 94},
        {0, 6, 30, false, false, false, 0},
        {3, 12, 0, false, true, false, 236},  // interiors: always, black
    };
    for (const Case& c : cases) {
        const Darkness d = DarknessFor(c.area, c.h, c.m, c.car);
        EXPECT_EQ(c.on, d.on) << c.h << ":" << c.m;
        EXPECT_EQ(c.outdoor, d.outdoor) << c.h << ":" << c.m;
        // Half of the full-night alpha is due at 20:30: 188 * 0.5 = 94 on foot, and 155 * 0.5 =
        // 77.5, cut to 77, in a car.
        EXPECT_EQ(c.alpha, d.alpha) << c.h << ":" << c.m;
    }
    const Darkness night = DarknessFor(0, 23, 0, false);
    EXPECT_EQ(3, night.r);
    EXPECT_EQ(6, night.g);
    EXPECT_EQ(14, night.b);
}

TEST(Spot, RadiusFromDistance) {
    const float height = 1000;
    // A hit distance is held between 1.2 and 36; without a hit the result is 22.
    EXPECT_EQ(1.2f, LitDistance(true, 0.5f));
    EXPECT_EQ(36.0f, LitDistance(true, 50));
    EXPECT_EQ(22.0f, LitDistance(false, 0));
    // A wall 0.5 m away gives the largest spot: 0.142 * h * (1.22 - 0.34 * 1.2 / 36).
    EXPECT_NEAR(0.142f * height * (1.22f - 0.34f * 1.2f / 36), SpotRadius(true, height, 1.2f), 1e-3);
    EXPECT_GT(SpotRadius(false, height, 1.2f), SpotRadius(false, height, 22));
    // The radius is 0.25 * d + 5.5 held between 6 and 14: d = 0 would give 5.5 and d = 36 would
    // give 14.5.
    EXPECT_NEAR(6.0f, PointLightRadius(0), 1e-6);
    EXPECT_NEAR(14.0f, PointLightRadius(36), 1e-6);
    EXPECT_NEAR(0.25f * 22 + 5.5f, PointLightRadius(22), 1e-5);
}

TEST(Spot, HoleReachesFullDarknessAtOuterRadius) {
    const RingRadii indoor = DarkRingRadii(100, false);
    EXPECT_NEAR(165.0f, indoor.r3, 1e-4);
    const RingRadii outdoor = DarkRingRadii(100, true);
    EXPECT_NEAR(185.0f, outdoor.r3, 1e-4);
    const RingAlphas plain = DarkRingAlphas(236, false);
    EXPECT_EQ(0, plain.a0);
    EXPECT_EQ(14, plain.a2);
    EXPECT_EQ(145, plain.a1);
    EXPECT_EQ(236, plain.a);
    const RingAlphas glare = DarkRingAlphas(94, true);
    // Integer division cuts the fractions: 94 * 42 / 236 = 16 and 94 * 95 / 236 = 37.
    EXPECT_EQ(94 * 42 / 236, glare.a0);
    EXPECT_EQ(94 * 95 / 236, glare.a2);
}

TEST(Beam, CrosshairFallbacksAndAimDirection) {
    EXPECT_EQ(0.53f, CrosshairX(0.25f));
    EXPECT_EQ(0.75f, CrosshairX(0.75f));
    EXPECT_EQ(0.4f, CrosshairY(0.7f));
    EXPECT_EQ(0.3f, CrosshairY(0.3f));
    const Vec3 centre = AimBeamDirection({0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 70, 1920, 1080, 0.5f, 0.5f);
    EXPECT_NEAR(1.0f, centre.y, 1e-6);
    const Vec3 right = AimBeamDirection({0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 90, 1000, 1000, 0.75f, 0.5f);
    EXPECT_NEAR(std::atan(0.5f), std::atan2(right.x, right.y), 1e-5);  // tan(45) * 2 * 0.25
    // A field of view of 200 degrees is replaced by 70: the right screen edge then lies at tan(35
    // degrees) = 0.7002 to the side.
    const Vec3 badFov = AimBeamDirection({0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 200, 1000, 1000, 1.0f, 0.5f);
    EXPECT_NEAR(0.70020753f, badFov.x / badFov.y, 1e-5);
}

TEST(Beam, HipDirectionFollowsCameraPitchOnlyWhenFacingAlike) {
    const Vec3 level = HipBeamDirection({0, 2, 0}, {0, -1, 0.5f});  // camera faces the other way
    EXPECT_NEAR(0.0f, level.z, 1e-6);
    EXPECT_NEAR(1.0f, level.y, 1e-6);
    const Vec3 pitched = HipBeamDirection({0, 1, 0}, {0, 0.6f, 0.8f});
    EXPECT_NEAR(0.8f, pitched.z, 1e-5);
    // The camera looks almost straight down, but the beam's pitch stops at -0.35.
    const Vec3 clamped = HipBeamDirection({0, 1, 0}, {0, 0.1f, -0.99f});
    EXPECT_NEAR(-0.35f, clamped.z, 1e-5);
    // A facing of zero length cannot be normalised, so the beam falls back to +y.
    const Vec3 degenerate = HipBeamDirection({0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(1.0f, degenerate.y);
}

TEST(Lamp, CoronaByFacing) {
    const Corona front = LampCorona(1.0f, false);
    EXPECT_TRUE(front.on);
    EXPECT_EQ(245, front.alpha);
    EXPECT_NEAR(0.43f, front.radius, 1e-5);
    // Seen from the side, the corona shows only while aiming, and dimmer than from the front.
    const Corona aimBack = LampCorona(0.0f, true);
    EXPECT_TRUE(aimBack.on);
    EXPECT_EQ(130, aimBack.alpha);
    EXPECT_FALSE(LampCorona(0.0f, false).on);
    EXPECT_TRUE(IsAimCameraMode(53));
    EXPECT_FALSE(IsAimCameraMode(4));
}

}  // namespace
