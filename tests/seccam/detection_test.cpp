// View cone, sighting score and the detection meter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "seccam/core/angles.h"
#include "seccam/core/detection.h"

namespace {

using namespace mod_seccam::core;

// Camera at the origin looking along +y, level, 65 degrees wide, 20 m range.
CameraView View() { return {{0, 0, 3}, SinCosOf(0.0f), 0.0f, 65.0f, std::cos(HalfFovRadians(65.0f)), 20.0f}; }

TEST(SecCamCone, HorizontalWindowConeAndVerticalTolerance) {
    const struct {
        float px, py, eyeZ;
        bool inside;
    } cases[] = {
        {0.0f, 5.0f, 3.0f, true},     // straight ahead
        {0.0f, 0.2f, 3.0f, false},    // d^2 = 0.04 < 0.09: too close
        {0.0f, 0.3f, 3.0f, true},     // d^2 = 0.09: inside
        {0.0f, 20.0f, 3.0f, true},    // at the range
        {0.0f, 20.1f, 3.0f, false},   // beyond
        {0.0f, -5.0f, 3.0f, false},   // behind
        {3.0f, 5.0f, 3.0f, true},     // 31 degrees off axis: inside 32.5
        {3.4f, 5.0f, 3.0f, false},    // 34 degrees off axis
        {0.0f, 5.0f, 3.0f + 5.0f * std::tan(41.0f * kDegToRad), true},
        {0.0f, 5.0f, 3.0f + 5.0f * std::tan(43.0f * kDegToRad), false},  // max(42, 0.65 * 65) = 42.25
    };
    for (const auto& c : cases) {
        ConeHit hit{};
        EXPECT_EQ(c.inside, InViewCone(View(), c.px, c.py, c.eyeZ, &hit)) << c.px << "," << c.py << "," << c.eyeZ;
    }
}

TEST(SecCamCone, ConeFollowsTheHeadingAndPitch) {
    CameraView v = View();
    v.heading = SinCosOf(kPi / 2);  // looking along -x
    ConeHit hit{};
    EXPECT_TRUE(InViewCone(v, -5.0f, 0.0f, 3.0f, &hit));
    EXPECT_NEAR(1.0f, hit.dot, 1e-5f);
    EXPECT_FALSE(InViewCone(v, 0.0f, 5.0f, 3.0f, &hit));
    v.pitchDeg = -60.0f;  // looking steeply down: a player level with the head is 60 degrees off
    EXPECT_FALSE(InViewCone(v, -5.0f, 0.0f, 3.0f, &hit));
    EXPECT_TRUE(InViewCone(v, -5.0f, 0.0f, 3.0f - 5.0f * std::tan(50.0f * kDegToRad), &hit));
}

TEST(SecCamScore, DistanceAngleAndCrouchFactors) {
    const float cosHalf = std::cos(32.5f * kDegToRad);
    // On the axis at 0 m: fDist 1.45, fAng 1.
    EXPECT_NEAR(1.45f, SightScore({0.0f, 1.0f, cosHalf}, 20.0f, false), 1e-5f);
    // At the range: fDist = max(0.5, 1.45 - 0.93) = 0.52; at the cone edge fAng = 0.55.
    EXPECT_NEAR(0.52f * 0.55f, SightScore({20.0f, cosHalf, cosHalf}, 20.0f, false), 1e-5f);
    EXPECT_NEAR(1.45f * 0.55f, SightScore({0.0f, 1.0f, cosHalf}, 20.0f, true), 1e-5f);
    // A cone so narrow that 1 - cosHalf <= 0.01 counts as on the axis.
    EXPECT_NEAR(1.45f, SightScore({0.0f, 0.995f, 0.995f}, 20.0f, false), 1e-5f);
    // Far beyond the range fDist floors at 0.5.
    EXPECT_NEAR(0.5f, SightScore({100.0f, 1.0f, cosHalf}, 20.0f, false), 1e-5f);
}

TEST(SecCamScore, SightLineHeights) {
    EXPECT_FLOAT_EQ(0.55f, FirstSightHeight(false));
    EXPECT_FLOAT_EQ(0.1f, FirstSightHeight(true));
    EXPECT_FLOAT_EQ(0.85f, SecondSightHeight(false));
    EXPECT_FLOAT_EQ(0.35f, SecondSightHeight(true));
}

TEST(SecCamMeter, InstantModeReportsFifteenPercentUntilGraceThenSpotted) {
    Meter m{};
    int percent = -1;
    EXPECT_EQ(kSeen, MeterSeen(m, 0, 0.0f, 0.1f, 1.0f, 1000, &percent));
    EXPECT_EQ(15, percent);
    EXPECT_EQ(0.0f, m.suspicion);
    EXPECT_EQ(kSeen, MeterSeen(m, 0, 0.0f, 0.1f, 1.0f, 1100, &percent));
    EXPECT_EQ(kSpotted, MeterSeen(m, 0, 0.0f, 0.1f, 1.0f, 1200, &percent));
    EXPECT_EQ(100, percent);
    EXPECT_EQ(1.0f, m.suspicion);
    EXPECT_EQ(kSpotted, MeterSeen(m, 0, 0.0f, 0.1f, 1.0f, 1300, &percent));
    EXPECT_EQ(0u, m.cooldownUntilMs);
}

TEST(SecCamMeter, CooldownModesResetAndSuppressForTwoPointTwoSeconds) {
    Meter m{};
    int percent = 0;
    for (int i = 0; i < 2; ++i) MeterSeen(m, 1, 0.0f, 0.1f, 1.0f, 5000, &percent);
    EXPECT_EQ(kSpotted, MeterSeen(m, 1, 0.0f, 0.1f, 1.0f, 5000, &percent));
    EXPECT_EQ(100, percent);
    EXPECT_EQ(0.0f, m.suspicion);
    EXPECT_EQ(0.0f, m.seenGraceSec);
    EXPECT_EQ(7200u, m.cooldownUntilMs);

    Meter g{0.99f, 1.0f, 0};
    EXPECT_EQ(kSpotted, MeterSeen(g, 3, 1.0f, 0.1f, 1.0f, 9000, &percent));
    EXPECT_EQ(0.0f, g.suspicion);
    EXPECT_EQ(11200u, g.cooldownUntilMs);
}

TEST(SecCamMeter, GradualModeFillsAtDtOverSecondsTimesScoreSlowerDuringGrace) {
    Meter m{};
    int percent = 0;
    // First 0.3 s: factor 0.35.
    EXPECT_EQ(kSeen, MeterSeen(m, 2, 2.0f, 0.1f, 1.2f, 0, &percent));
    EXPECT_NEAR(0.1f / 2.0f * 1.2f * 0.35f, m.suspicion, 1e-6f);
    EXPECT_EQ(static_cast<int>(m.suspicion * 100.0f), percent);
    m = {0.5f, 0.3f, 0};
    MeterSeen(m, 2, 2.0f, 0.1f, 1.2f, 0, &percent);
    EXPECT_NEAR(0.5f + 0.06f, m.suspicion, 1e-6f);
    EXPECT_EQ(56, percent);
    m = {0.99f, 1.0f, 0};
    EXPECT_EQ(kSpotted, MeterSeen(m, 2, 2.0f, 0.1f, 1.2f, 0, &percent));
    EXPECT_EQ(1.0f, m.suspicion);
    EXPECT_EQ(100, percent);
}

TEST(SecCamMeter, OtherModesIncludingNegativeOnesAreGradual) {
    for (const int mode : {-7, 4, 99}) {
        Meter m{0.0f, 1.0f, 0};
        int percent = 0;
        EXPECT_EQ(kSeen, MeterSeen(m, mode, 4.2f, 0.1f, 1.0f, 0, &percent));
        EXPECT_NEAR(0.1f / 4.2f, m.suspicion, 1e-6f) << mode;
    }
}

TEST(SecCamMeter, SecondsBelowOneOrNotFiniteBecomeFourPointTwo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float seconds : {0.5f, 0.0f, -3.0f, nan, inf, -inf}) EXPECT_EQ(4.2f, DetectSeconds(seconds)) << seconds;
    EXPECT_EQ(1.0f, DetectSeconds(1.0f));
    EXPECT_EQ(9.0f, DetectSeconds(9.0f));

    // A NaN no longer poisons the meter: it fills as with 4.2 and can fall again.
    Meter m{0.0f, 1.0f, 0};
    int percent = 0;
    MeterSeen(m, 2, nan, 0.1f, 1.0f, 0, &percent);
    EXPECT_NEAR(0.1f / 4.2f, m.suspicion, 1e-6f);
    MeterUnseen(m, 0.1f);
    EXPECT_EQ(0.0f, m.suspicion);
}

TEST(SecCamMeter, UnseenFallsAtPointTwoEightPerSecondAndClearsGrace) {
    Meter m{0.5f, 0.8f, 0};
    EXPECT_EQ(47, MeterUnseen(m, 0.1f));
    EXPECT_NEAR(0.472f, m.suspicion, 1e-6f);
    EXPECT_EQ(0.0f, m.seenGraceSec);
    m.suspicion = 0.01f;
    EXPECT_EQ(0, MeterUnseen(m, 0.1f));
    EXPECT_EQ(0.0f, m.suspicion);
}

}  // namespace
