// Throw arcs, water tests, reach and sight geometry.
#include "corpses/core/throw_flight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mod_rored::core {
namespace {

// Checks the geometry of throwing a body, reaching for one and a guard seeing one, against worked
// numbers. LaunchFlight builds a flight and AdvanceFlight steps it, returning a point that the
// caller stores as the new position. The water, probe, reach and sight functions are called on
// their own; reach and sight mostly use a frame at the origin facing +y, so a target's y is its
// distance ahead.
const BodyFrame kFacingY{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

TEST(ThrowFlight, LaunchAndArc) {
    FlightState s = LaunchFlight({{5, 5, 10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    EXPECT_NEAR(5.9f, s.pos.y, 1e-5f);
    EXPECT_NEAR(10.55f, s.pos.z, 1e-5f);
    EXPECT_NEAR(6.8f, s.vel.y, 1e-5f);
    EXPECT_NEAR(3.6f, s.vel.z, 1e-5f);
    // The step first lowers the upward speed by 13.5 * 0.1 = 1.35 to 2.25, then moves by the new
    // speed: 0.225 up and 0.68 forward.
    const Vec3 n = AdvanceFlight(s, 0.1f);
    EXPECT_NEAR(0.1f, s.flightTime, 1e-6f);
    EXPECT_NEAR(3.6f - 1.35f, s.vel.z, 1e-5f);
    EXPECT_NEAR(10.55f + 0.225f, n.z, 1e-5f);  // uses the updated velocity
    EXPECT_NEAR(5.9f + 0.68f, n.y, 1e-5f);
    // Apex after 3.6 / 13.5 s.
    FlightState t = LaunchFlight(kFacingY);
    float top = t.pos.z;
    for (int i = 0; i < 100; ++i) {
        const Vec3 p = AdvanceFlight(t, 0.01f);
        top = std::fmax(top, p.z);
        t.pos = p;
    }
    // The exact rise is 12.96 / 27 = 0.48. Moving with the already lowered speed falls short by
    // about 3.6 * 0.01 / 2 = 0.018, so the tolerance of 0.02 is tight and doubling the time step
    // would fail.
    EXPECT_NEAR(0.55f + 3.6f * 3.6f / (2 * 13.5f), top, 0.02f);
}

TEST(ThrowFlight, WaterTestsNeedAFiniteLevel) {
    // An infinite level would put every height under water, so levels that are not finite count as
    // no water. A finite -1000 is still a level.
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        bool answered;
        float level, z;
        bool flight, entity;
    } cases[] = {
        {true, 0.0f, 0.15f, true, true},   {true, 0.0f, 0.16f, false, true},
        {true, 0.0f, 0.35f, false, true},  {true, 0.0f, 0.36f, false, false},
        {false, 0.0f, -5.0f, false, false}, {true, nan, -5.0f, false, false},
        {true, inf, -5.0f, false, false},  {true, -inf, -5.0f, false, false},
        {true, -1000.0f, -1000.0f, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.flight, FlightMeetsWater(c.answered, c.level, c.z)) << c.level << " " << c.z;
        EXPECT_EQ(c.entity, EntityIsInWater(c.answered, c.level, c.z)) << c.level << " " << c.z;
    }
}

TEST(ThrowFlight, ProbesAndLandingRule) {
    const Segment fall = FallingGroundProbe({1, 2, 3});
    EXPECT_NEAR(3.6f, fall.from.z, 1e-6f);
    EXPECT_NEAR(1.75f, fall.to.z, 1e-6f);
    // Ground 1.0 below the point counts as landing and 1.1 does not, although the probe reaches
    // 1.25 down.
    EXPECT_TRUE(FallingProbeLands({1, 2, 3}, 2.0f));
    EXPECT_FALSE(FallingProbeLands({1, 2, 3}, 1.9f));
    const Vec3 q = BounceOffPoint({0, 4, 1}, {0, -1, 0});
    EXPECT_NEAR(3.62f, q.y, 1e-6f);
    const Segment down = BounceGroundProbe(q);
    EXPECT_NEAR(1.5f, down.from.z, 1e-6f);
    EXPECT_NEAR(-2.0f, down.to.z, 1e-6f);
}

TEST(Reach, TableOfGeometries) {
    struct Case {
        int range;
        Vec3 target;
        bool reach;
    } cases[] = {
        {0, {0, 2.4f, 0}, true},      // fallback 2.45 m, in front
        {49, {0, 2.5f, 0}, false},    // fallback 2.45 m
        {701, {0, 2.44f, 0}, true},
        {300, {0, 2.9f, 0}, true},
        {300, {0, 3.1f, 0}, false},
        {300, {0, 1.0f, 2.1f}, false},   // height difference above 2 m
        {300, {0, -2.0f, 0}, false},     // behind, cosine -1 < -0.15
        {300, {0, -1.3f, 0}, true},      // within 1.35 m, facing ignored
        {300, {2.0f, -0.2f, 0}, true},   // beside: cosine -0.1 >= -0.15
        {450, {1.2f, 1.2f, 0}, false},   // range 450..599 needs cosine >= 0.72
        {450, {0.5f, 1.5f, 0}, true},
        {599, {-1.3f, 0, 0}, true},      // within 1.35 m
        {600, {-1.0f, 0, 0}, false},     // from 600 only 0.45 m ignores facing
        {600, {-0.4f, 0, 0}, true},
        {600, {0.3f, 1.5f, 0}, true},
    };
    // Range is in centimetres: 300 reaches 2.9 m but not 3.1 m. At 450 the target (1.2, 1.2) has
    // cosine 0.707, just under 0.72, while (0.5, 1.5) has 0.95.
    for (const Case& c : cases) {
        EXPECT_EQ(c.reach, CanReach(c.range, kFacingY, c.target))
            << "range " << c.range << " target " << c.target.x << "," << c.target.y << "," << c.target.z;
    }
    const BodyFrame upright{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};  // forward has no horizontal component
    // At 2 m the target is past the 1.35 m within which facing is ignored, so it is the missing
    // horizontal direction that lets it pass.
    EXPECT_TRUE(CanReach(450, upright, {0, -2.0f, 0}));
}

TEST(Sight, ConeDistanceAndLinePoints) {
    struct Case {
        int range;
        Vec3 corpse;
        bool inView;
    } cases[] = {
        {10, {0, 5, 0}, true},
        {10, {0, 0.1f, 0}, false},     // closer than 0.2 m
        {10, {0, 0.25f, 0}, true},
        {1, {0, 3.9f, 0}, true},       // range 1 acts as 4
        {1, {0, 4.1f, 0}, false},
        {500, {0, 99, 0}, true},       // range 500 acts as 100
        {500, {0, 101, 0}, false},
        {10, {5, 5, 0}, true},         // 45°: cosine 0.707
        {10, {6, 4, 0}, false},        // cosine 0.555 < 0.5736
        {10, {0, -5, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inView, GuardSightLine(c.range, kFacingY, c.corpse, false).inView)
            << "range " << c.range << " corpse " << c.corpse.x << "," << c.corpse.y;
    }
    // The eye sits 0.65 above the guard's origin. The last argument raises the aimed point from
    // 0.18 to 0.75 above the corpse's origin.
    const SightLine lying = GuardSightLine(10, kFacingY, {0, 5, 1}, false);
    EXPECT_NEAR(0.65f, lying.eye.z, 1e-6f);
    EXPECT_NEAR(1.18f, lying.target.z, 1e-6f);
    EXPECT_NEAR(1.75f, GuardSightLine(10, kFacingY, {0, 5, 1}, true).target.z, 1e-6f);
}

}  // namespace
}  // namespace mod_rored::core
