// Emitter axes, sweep phase and profiles, blink and beam direction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lasers/core/beam_geometry.h"

namespace {

using namespace mod_wrp::core;
using host::RwV3d;

void ExpectVec(RwV3d want, RwV3d got, float eps = 1e-5f) {
    EXPECT_NEAR(want.x, got.x, eps);
    EXPECT_NEAR(want.y, got.y, eps);
    EXPECT_NEAR(want.z, got.z, eps);
}

TEST(WrpAxes, MatrixRowsAreNormalisedAndDegenerateRowsBecomeY) {
    // Four rows of four floats: right, forward, up and origin, with the fourth word of a row
    // unused. Here right has length 2 and up length 3, to be scaled to 1, while forward is all
    // zero and must become the y axis.
    float m[16] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 5, 6, 7, 0};
    Axes a{};
    ASSERT_TRUE(AxesFromMatrix(m, &a));
    ExpectVec({5, 6, 7}, a.origin);
    ExpectVec({1, 0, 0}, a.right);
    ExpectVec({0, 1, 0}, a.forward);
    ExpectVec({0, 0, 1}, a.up);
    m[13] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(AxesFromMatrix(m, &a));
    // The bad value is put back before the next one is set, so each refusal has a single cause.
    m[13] = 6;
    m[9] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(AxesFromMatrix(m, &a));
    m[9] = 0;
    m[3] = std::numeric_limits<float>::quiet_NaN();  // padding word: outside the matrix
    EXPECT_TRUE(AxesFromMatrix(m, &a));
}

TEST(WrpAxes, PlacementHeadingTurnsTheBasis) {
    // A quarter turn, counterclockwise seen from above: right moves from x to y, and forward from
    // y to -x.
    const Axes a = AxesFromPlacement({1, 2, 3}, 1.5707964f);
    ExpectVec({0, 1, 0}, a.right);
    ExpectVec({-1, 0, 0}, a.forward);
    ExpectVec({0, 0, 1}, a.up);
}

TEST(WrpPhase, AdvancesByOmegaCapsStepsAndIgnoresClockGoingBack) {
    // AdvancePhase updates both variables in place, so each step below starts from the state the
    // previous one left.
    double phase = 0;
    std::int32_t last = 1000;
    AdvancePhase(phase, last, 1040, 3);  // 40 ms at 1.05 rad/s
    EXPECT_NEAR(0.042, phase, 1e-12);
    EXPECT_EQ(1040, last);
    AdvancePhase(phase, last, 2000, 3);  // 960 ms: capped at 50
    EXPECT_NEAR(0.042 + 0.0525, phase, 1e-12);
    AdvancePhase(phase, last, 500, 3);   // went back: no advance
    EXPECT_NEAR(0.0945, phase, 1e-12);
    // The stored time follows the clock backwards, so the next step counts from 500 and not from
    // 2000.
    EXPECT_EQ(500, last);
    // The step is 50 ms at 2.3 rad/s = 0.115; starting 0.01 short of a full turn leaves 0.105.
    phase = kTwoPiD - 0.01;
    AdvancePhase(phase, last, 550, 5);   // wraps into [0, 2 pi)
    EXPECT_NEAR(0.115 - 0.01, phase, 1e-9);
    phase = 0;
    AdvancePhase(phase, last, 600, 9);   // unknown speed: 0.65
    EXPECT_NEAR(0.0325, phase, 1e-12);
}

TEST(WrpSweep, ProfilesOverThePhase) {
    // 30 degrees in radians, the amplitude the table's ratios are multiplied by.
    const double A = 30.0 * 0.017453292519943295;
    const struct {
        int motion;
        double p;  // fraction of the period
        double thetaOverA;
    } rows[] = {
        {1, 0.0, -1.0},  {1, 0.25, 0.0},  {1, 0.5, 1.0},   {1, 0.75, 0.0},  // triangle
        {2, 0.1, 1.0},   {2, 0.325, 0.0}, {2, 0.6, -1.0},  {2, 0.825, 0.0}, {2, 0.999, 1.0},  // dwell
        {0, 0.25, 1.0},  {0, 0.75, -1.0}, {4, 0.25, 1.0},  {7, 0.25, 1.0},  // sine
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(row.thetaOverA * A, SweepAngle(row.motion, 30.0f, row.p * kTwoPiD), 2e-3)
            << row.motion << " " << row.p;
    }
    EXPECT_NEAR(2.5, SweepAngle(3, 0.0f, 2.5), 1e-12);  // rotation whatever the sweep
    EXPECT_EQ(0.0, SweepAngle(1, 0.5f, 1.0));          // 0.5 degrees or less: no sweep
}

TEST(WrpDirection, AxisCodesAndTurnAxes) {
    const Axes a{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const struct {
        int axis;
        RwV3d dir;
    } base[] = {{0, {0, 1, 0}}, {1, {0, -1, 0}}, {2, {1, 0, 0}}, {3, {-1, 0, 0}}, {4, {0, 0, 1}}, {5, {0, 0, -1}}};
    // At angle zero the turn axis plays no part, so this checks the six axis codes alone.
    for (const auto& row : base) ExpectVec(row.dir, BeamDirection(a, row.axis, 0, 0.0));
    const double q = 0.7853981633974483;  // 45 degrees toward the turn axis
    const float h = 0.70710678f;
    // The beam is cos(angle) times the base axis plus sin(angle) times the turn axis; at 45
    // degrees both parts are 0.7071.
    ExpectVec({h, h, 0}, BeamDirection(a, 0, 0, q));     // forward turned toward right
    ExpectVec({h, 0, h}, BeamDirection(a, 4, 0, q));     // up turned toward right
    ExpectVec({0, h, h}, BeamDirection(a, 0, 4, q));     // motion 4: vertical sweep
    ExpectVec({0, h, h}, BeamDirection(a, 4, 4, q));     // motion 4 on the up axis turns toward forward
}

// With a blink time of 1000 the cycle lasts 2000 ms: full alpha up to 999, then off as -1. From
// 1800 the value alternates between 60 and -1 until 2000 starts the next cycle at 255. A blink
// time of 0 stays at 255.
TEST(WrpBlink, SteadyOnHalfThenDimFlickerBeforeSwitchingOn) {
    EXPECT_EQ(255, BlinkAlpha(0, 12345));
    const struct {
        unsigned now;
        int alpha;
    } rows[] = {
        {0, 255},    {999, 255},  {1000, -1}, {1799, -1}, {1800, 60}, {1850, -1},
        {1900, 60},  {1951, 60},  {1949, -1}, {1999, 60}, {2000, 255}, {3000, -1},
    };
    for (const auto& row : rows) EXPECT_EQ(row.alpha, BlinkAlpha(1000, row.now)) << row.now;
}

}  // namespace
