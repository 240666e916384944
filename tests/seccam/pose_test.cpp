// Head pose, head points, the terminal view and the camera light.
#include <gtest/gtest.h>

#include <cmath>

#include "seccam/core/angles.h"
#include "seccam/core/light.h"
#include "seccam/core/pose.h"

namespace {

using namespace mod_seccam::core;
using host::RwV3d;

using fk::geom::Dot;

void ExpectVec(RwV3d want, RwV3d got, float eps = 1e-5f) {
    EXPECT_NEAR(want.x, got.x, eps);
    EXPECT_NEAR(want.y, got.y, eps);
    EXPECT_NEAR(want.z, got.z, eps);
}

// The pose of a heading and pitch, each worked out anew.
PitchCs Pitch(float pitchDeg, bool drooped = false) {
    // The cache is new on each call, so no result can come from an angle asked for earlier.
    SinCosCache trig;
    return PosePitch(pitchDeg, drooped, trig);
}

TEST(SecCamPose, BasisAtRestIsIdentityAndAlwaysOrthonormal) {
    const HeadBasis rest = HeadBasisFor(SinCosOf(0.0f), Pitch(0.0f));
    ExpectVec({1, 0, 0}, rest.right);
    ExpectVec({0, 1, 0}, rest.up);
    ExpectVec({0, 0, 1}, rest.at);
    // The yaws and pitches take both signs, so a wrong sign in one row shows up as a dot product
    // that is not zero. Right and up must also keep length 1, or the head would be drawn scaled.
    for (const float yaw : {-2.0f, 0.3f, 1.4f}) {
        for (const float pitch : {-75.0f, -10.0f, 30.0f}) {
            const HeadBasis b = HeadBasisFor(SinCosOf(yaw), Pitch(pitch));
            EXPECT_NEAR(1.0f, Dot(b.right, b.right), 1e-5f);
            EXPECT_NEAR(1.0f, Dot(b.up, b.up), 1e-5f);
            EXPECT_NEAR(0.0f, Dot(b.right, b.up), 1e-5f);
            EXPECT_NEAR(0.0f, Dot(b.up, b.at), 1e-5f);
            EXPECT_NEAR(0.0f, Dot(b.right, b.at), 1e-5f);
        }
    }
}

// The droop replaces the camera's own pitch: 20 degrees goes in, and the cosine and sine of -50
// come out, about 0.643 and -0.766.
TEST(SecCamPose, BrokenCameraDroopsFiftyDegrees) {
    const PitchCs droop = Pitch(20.0f, true);
    EXPECT_NEAR(std::cos(-50.0f * kDegToRad), droop.c, 1e-6f);
    EXPECT_NEAR(std::sin(-50.0f * kDegToRad), droop.s, 1e-6f);
    const HeadBasis b = HeadBasisFor(SinCosOf(0.0f), droop);
    // With no yaw the up row is (0, cos, sin) of the pitch, so here it tips forward and down.
    ExpectVec({0, droop.c, droop.s}, b.up);
}

TEST(SecCamPose, FallbackHeadPointFromPositionHeadingsAndPitch) {
    // Rest and current heading 0, level: 0.224 m ahead plus b along +y, 0.055 + c up.
    ExpectVec({1.0f, 2.0f + 0.224f + 0.23f, 3.0f + 0.055f + 0.095f},
              FallbackHeadPoint({1, 2, 3}, SinCosOf(0.0f), SinCosOf(0.0f), SinCosOf(0.0f), 0.23f, 0.095f));
    // Rest heading 90 deg (facing -x), head turned to 180 deg (facing -y), pitched down 30.
    const RwV3d p = FallbackHeadPoint({0, 0, 0}, SinCosOf(kPi / 2), SinCosOf(kPi), SinCosOf(PitchRadians(-30.0f)), 0.25f,
                                      0.1f);
    // The 0.224 follows the rest heading and stays on -x, while b follows the turned head to -y,
    // shortened to 0.25 * 0.866 = 0.217 by the pitch. The height is 0.055 - 0.25 * 0.5 + 0.1 =
    // 0.03.
    ExpectVec({-0.224f, -0.25f * std::cos(30.0f * kDegToRad), 0.055f - 0.125f + 0.1f}, p);
}

TEST(SecCamPose, FramePointAddsOffsetsAlongWorldAxes) {
    // A frame turned 90 degrees to the left: right points along +y and up along -x. The first
    // offset thus adds 0.5 to y, the second takes 0.25 from x and the third adds 0.095 to z. All
    // three differ, so swapped rows would be noticed.
    const HeadBasis w{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    ExpectVec({10.0f - 0.25f, 20.0f + 0.5f, 30.0f + 0.095f}, FramePoint({10, 20, 30}, w, 0.5f, 0.25f, 0.095f));
}

TEST(SecCamPose, ViewLooksTwelveMetresAlongHeadingAndPitch) {
    float out[6];
    ViewMatrix({1, 2, 3}, SinCosOf(0.0f), SinCosOf(0.0f), out);
    // The first three floats are the eye, the last three the point looked at: level and facing +y,
    // y goes from 2 to 2 + 12 = 14.
    const float level[6] = {1, 2, 3, 1, 14, 3};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(level[i], out[i], 1e-5f) << i;
    ViewMatrix({0, 0, 10}, SinCosOf(kPi / 2), SinCosOf(PitchRadians(-30.0f)), out);
    EXPECT_NEAR(-12.0f * std::cos(30.0f * kDegToRad), out[3], 1e-4f);
    EXPECT_NEAR(0.0f, out[4], 1e-4f);
    // Pitched down 30 degrees, the target lies 12 * 0.5 = 6 below the eye.
    EXPECT_NEAR(10.0f - 6.0f, out[5], 1e-4f);
}

// The idle light changes every 900 units of time and the alarm light every 140. The rows sit on
// the edges: 899 is still bright, 900 is dim, and 1800 is bright again. Only the alarm light also
// shrinks when it dims.
TEST(SecCamLight, BlinkTables) {
    const struct {
        bool alarm;
        unsigned t;
        LightLook look;
    } rows[] = {
        {false, 0, {220, 35, 30, 165, 0.065f}},    {false, 899, {220, 35, 30, 165, 0.065f}},
        {false, 900, {220, 35, 30, 95, 0.065f}},   {false, 1800, {220, 35, 30, 165, 0.065f}},
        {true, 0, {255, 25, 20, 235, 0.095f}},     {true, 140, {255, 25, 20, 40, 0.045f}},
        {true, 280, {255, 25, 20, 235, 0.095f}},
    };
    for (const auto& row : rows) {
        const LightLook got = CameraLight(row.alarm, row.t);
        EXPECT_EQ(row.look.r, got.r);
        EXPECT_EQ(row.look.g, got.g);
        EXPECT_EQ(row.look.b, got.b);
        EXPECT_EQ(row.look.a, got.a) << row.alarm << " " << row.t;
        EXPECT_FLOAT_EQ(row.look.radius, got.radius);
    }
}

}  // namespace
