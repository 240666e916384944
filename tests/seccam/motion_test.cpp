// Camera head motion: sweep profiles over time, turn limits and player tracking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "seccam/core/angles.h"
#include "seccam/core/motion.h"

namespace {

using namespace mod_seccam::core;

SecCamSlot Camera(int action, float sweepDeg, float speedDeg) {
    SecCamSlot s{};
    s.used = 1;
    s.id = 1;
    s.online = 1;
    s.action = action;
    s.sweepDeg = sweepDeg;
    s.speedDeg = speedDeg;
    s.rangeM = 20.0f;
    s.fovDeg = 65.0f;
    s.pitchDeg = -20.0f;
    s.curPitchDeg = -20.0f;
    s.baseYaw = 0.5f;
    s.curYaw = 0.5f;
    s.yawReady = 1;
    return s;
}

TEST(SecCamMotion, SweepPauseTakesMoveTimeEndToEndAndDwellsAtEachEnd) {
    // Sweep 45, speed 25: 3.6 s from one end to the other, 1.5 s rest, period 10.2 s.
    const float amp = 45.0f * kDegToRad, speed = 25.0f * kDegToRad;
    EXPECT_NEAR(10.2f, SweepPausePeriod(amp, speed), 1e-4f);
    // The phase is in seconds: moving until 3.6, resting until 5.1, moving back until 8.7 and
    // resting until 10.2. The way back is centred at 5.1 + 1.8 = 6.9.
    const struct {
        float phase, offsetDeg;
    } table[] = {
        {0.0f, -45.0f}, {1.8f, 0.0f}, {3.6f, 45.0f}, {4.5f, 45.0f}, {5.09f, 45.0f},
        {6.9f, 0.0f},   {8.7f, -45.0f}, {9.5f, -45.0f}, {10.19f, -45.0f},
    };
    for (const auto& row : table) {
        EXPECT_NEAR(row.offsetDeg, SweepPauseOffset(row.phase, amp, speed) / kDegToRad, 0.05f) << row.phase;
    }
    // Eased: a quarter into the move it has covered less than a quarter of the way.
    EXPECT_LT(SweepPauseOffset(0.9f, amp, speed), -amp * 0.5f);
}

TEST(SecCamMotion, SweepPauseWithoutAmplitudeUsesTheSevenSecondPeriod) {
    // An amplitude of 0.01 rad, about half a degree, counts as none, so the period does not come
    // from amplitude and speed.
    EXPECT_FLOAT_EQ(7.0f, SweepPausePeriod(0.01f, 1.0f));
}

TEST(SecCamMotion, SweepPhaseAdvancesBySpeedOverAmplitudeAndHeadStaysInsideTheSweep) {
    // Sweep 30 deg at 30 deg/s: the phase runs at 1 rad/s and wraps once past 2 pi.
    SecCamSlot s = Camera(kSweep, 30.0f, 30.0f);
    const float amp = 30.0f * kDegToRad;
    float minRel = 0, maxRel = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        MotionStep(s, MotionRatesFor(0.1f), nullptr);
        // The 100 steps of 0.1 reach 10 rad, so the phase wraps in step 63, where 6.3 becomes
        // 0.017.
        const float expectedPhase = std::fmod(frame * 0.1f, kTwoPi);
        ASSERT_NEAR(expectedPhase, s.phase, 2e-3f) << frame;
        const float rel = WrapPi(s.curYaw - s.baseYaw);
        minRel = std::min(minRel, rel);
        maxRel = std::max(maxRel, rel);
        ASSERT_LE(std::fabs(rel), amp + 1e-4f);
    }
    // The head trails its target, so the test asks for only 60 percent of the sweep, 18 degrees,
    // but on both sides.
    EXPECT_GT(maxRel, 0.6f * amp);
    EXPECT_LT(minRel, -0.6f * amp);
}

TEST(SecCamMotion, WideSweepIgnoresTheSweepAngle) {
    // With a sweep angle of 5 degrees, passing 60 degrees is possible only if the angle is not
    // used.
    SecCamSlot s = Camera(kWideSweep, 5.0f, 180.0f);
    float maxRel = 0;
    for (int frame = 0; frame < 400; ++frame) {
        MotionStep(s, MotionRatesFor(0.05f), nullptr);
        maxRel = std::max(maxRel, std::fabs(WrapPi(s.curYaw - s.baseYaw)));
    }
    EXPECT_GT(maxRel, 60.0f * kDegToRad);
    EXPECT_LE(maxRel, kWideSweepAmp + 1e-4f);
}

TEST(SecCamMotion, HoldReturnsToRestNoFasterThanTheTurnLimit) {
    SecCamSlot s = Camera(kHold, 45.0f, 20.0f);
    s.curYaw = s.baseYaw + 1.0f;
    // The limit is 2.7 degrees, or 0.047 rad, for this step. Smoothing alone would take about a
    // third of the 1 rad error, so the limit decides the result.
    const float maxStep = 1.35f * 20.0f * kDegToRad * 0.1f;
    MotionStep(s, MotionRatesFor(0.1f), nullptr);
    EXPECT_NEAR(s.baseYaw + 1.0f - maxStep, s.curYaw, 1e-5f);
    for (int i = 0; i < 200; ++i) MotionStep(s, MotionRatesFor(0.1f), nullptr);
    EXPECT_NEAR(s.baseYaw, s.curYaw, 1e-3f);
    EXPECT_NEAR(-20.0f, s.curPitchDeg, 1e-3f);
}

TEST(SecCamMotion, UnknownModeKeepsTheHeading) {
    // Mode 9 is not one of the known modes. The heading must stay at 0.9 and neither return to the
    // rest heading of 0.5 nor sweep.
    SecCamSlot s = Camera(9, 45.0f, 20.0f);
    s.curYaw = 0.9f;
    MotionStep(s, MotionRatesFor(0.1f), nullptr);
    EXPECT_FLOAT_EQ(0.9f, s.curYaw);
}

// Puts the player at a given distance along a heading from a camera at (10, 10, 5). Heading 0 is
// +y and grows towards -x, so yaw 0 and distance 8 give (10, 18, 4).
TrackView PlayerAtBearing(float bearingFromRest, float rest, float dist) {
    const float yaw = rest + bearingFromRest;
    return {{10, 10, 5}, {10 - dist * std::sin(yaw), 10 + dist * std::cos(yaw), 4.0f}};
}

TEST(SecCamMotion, TrackFollowsThePlayerWithinEightyTwoDegrees) {
    SecCamSlot s = Camera(kTrack, 45.0f, 90.0f);
    const TrackView view = PlayerAtBearing(70.0f * kDegToRad, s.baseYaw, 8.0f);
    for (int i = 0; i < 100; ++i) MotionStep(s, MotionRatesFor(0.05f), &view);
    EXPECT_NEAR(70.0f * kDegToRad, WrapPi(s.curYaw - s.baseYaw), 1e-3f);
    // The hold time is refilled in each step that follows the player, so it is still full here.
    EXPECT_FLOAT_EQ(1.5f, s.holdSec);
    // Pitch aims at the player's chest: (4 + 0.55) - (5 + 0.14) over 8 m, clamped to [-55, 15].
    EXPECT_NEAR(std::atan2(-0.59f, 8.0f) / kDegToRad, s.curPitchDeg, 0.05f);
}

TEST(SecCamMotion, TrackNeverTurnsBeyondEightyTwoDegreesAndHoldsAfterLosingThePlayer) {
    SecCamSlot s = Camera(kTrack, 45.0f, 180.0f);
    const TrackView seen = PlayerAtBearing(80.0f * kDegToRad, s.baseYaw, 8.0f);
    for (int i = 0; i < 100; ++i) MotionStep(s, MotionRatesFor(0.05f), &seen);
    const float heldYaw = s.curYaw;
    // Behind the limit: not followed; the head keeps looking where the player was for 1.5 s.
    const TrackView behind = PlayerAtBearing(100.0f * kDegToRad, s.baseYaw, 8.0f);
    // Fourteen steps use 1.4 s of the 1.5 s hold, so the heading must not move yet.
    for (int i = 0; i < 14; ++i) {
        MotionStep(s, MotionRatesFor(0.1f), &behind);
        ASSERT_NEAR(heldYaw, s.curYaw, 1e-5f) << i;
    }
    // The hold runs out early in this loop. The camera then moves on its own, still within the
    // limit, and a player beyond the limit never refills the hold time.
    for (int i = 0; i < 200; ++i) {
        MotionStep(s, MotionRatesFor(0.1f), &behind);
        ASSERT_LE(std::fabs(WrapPi(s.curYaw - s.baseYaw)), kMaxTurnFromRest + 1e-5f);
    }
    EXPECT_LE(s.holdSec, 0.0f);
}

TEST(SecCamMotion, TrackIgnoresPlayersTooCloseOrOutOfRange) {
    for (const float dist : {0.2f, 25.0f}) {
        SecCamSlot s = Camera(kTrack, 5.0f, 90.0f);
        const TrackView view = PlayerAtBearing(40.0f * kDegToRad, s.baseYaw, dist);
        // One step is enough: the hold time starts at 0 and following would set it at once. Both
        // distances miss the allowed span, whose upper end is the range of 20 set in Camera.
        MotionStep(s, MotionRatesFor(0.05f), &view);
        EXPECT_EQ(0.0f, s.holdSec) << dist;
    }
}

}  // namespace
