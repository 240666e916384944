// The cached trigonometry of the cameras against the plain computation from the angles, frame
// after frame while cameras move, turn, change their view angle and are set up anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "seccam/core/angles.h"
#include "seccam/core/camera_table.h"
#include "seccam/core/detection.h"
#include "seccam/core/motion.h"
#include "seccam/core/pose.h"
#include "seccam/core/trig.h"

namespace {

using namespace mod_seccam::core;
using host::RwV3d;

template <class T>
bool SameBits(const T& a, const T& b) {
    // Stricter than ==: 0 and -0 differ, while two NaNs with the same bits are equal. It suits
    // only types without padding, whose bytes could differ at random.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The angle arithmetic worked out from the angles every time.
float PlainWrapPi(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    // Beyond 64 pi, about 201, fmod takes off the whole turns at once; the loops below would be
    // slow there and would not end for huge values.
    if (std::fabs(angle) > 64.0f * kPi) angle = std::fmod(angle, kTwoPi);
    while (angle > kPi) angle -= kTwoPi;
    while (angle < -kPi) angle += kTwoPi;
    return angle;
}

HeadBasis PlainBasis(float yaw, float curPitchDeg) {
    const float p = curPitchDeg * kDegToRad;
    const float pc = std::cos(p), ps = std::sin(p);
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    // Yaw turns about z and pitch about the right row, which therefore has no z part. At yaw 0 and
    // pitch 30 degrees, up is (0, 0.866, 0.5).
    return {{cy, sy, 0.0f}, {-sy * pc, cy * pc, ps}, {sy * ps, -cy * ps, pc}};
}

RwV3d PlainHeadPoint(RwV3d P, float baseYaw, float curYaw, float curPitchDeg, float b, float c) {
    const float s0 = std::sin(baseYaw), c0 = std::cos(baseYaw);
    const float s1 = std::sin(curYaw), c1 = std::cos(curYaw);
    const float p = curPitchDeg * kDegToRad;
    const float sp = std::sin(p), cp = std::cos(p);
    // Keep the order of the terms: the results are compared bit for bit, and regrouping a sum can
    // change its rounding.
    return {P.x - 0.224f * s0 - b * s1 * cp, P.y + 0.224f * c0 + b * c1 * cp, P.z + 0.055f + b * sp + c};
}

// Tests distance, then horizontal angle, then elevation, and writes the hit only when all three
// pass.
bool PlainCone(RwV3d head, float yaw, float pitchDeg, float fovDeg, float rangeM, float px, float py, float eyeZ,
               ConeHit* hit) {
    const float dx = px - head.x, dy = py - head.y;
    const float d2 = dx * dx + dy * dy;
    // Written as a negated range so that a NaN distance fails too. The lower limit, 0.3 squared,
    // also keeps the divisions by d below away from zero.
    if (!(d2 >= 0.09f && d2 <= rangeM * rangeM)) return false;
    const float d = std::sqrt(d2);
    // The heading points along (-sin, cos), so this is the cosine of the horizontal angle between
    // the heading and the player. A larger cosine means nearer the middle of the view.
    const float dot = (dx / d) * -std::sin(yaw) + (dy / d) * std::cos(yaw);
    const float cosHalf = std::cos(fovDeg * 0.5f * kDegToRad);
    if (dot < cosHalf) return false;
    const float elevationDeg = std::atan2(eyeZ - head.z, d) * kRadToDeg;
    // The vertical limit grows with the view angle but stays at least 42 degrees: a view of 65
    // gives 42.25, a view of 30 would give only 19.5 and so gets 42.
    if (!(std::fabs(elevationDeg - pitchDeg) <= std::max(42.0f, 0.65f * fovDeg))) return false;
    *hit = {d, dot, cosHalf};
    return true;
}

TEST(SecCamTrig, CacheGivesTheSineAndCosineOfEachAngleAskedFor) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-10.0f, 10.0f);
    SinCosCache cache;
    float angle = 0.5f;
    // The default branch keeps the angle in two of six draws, so repeated questions are mixed with
    // new ones. The fixed seed makes a failing step repeatable.
    for (int i = 0; i < 5000; ++i) {
        switch (rng() % 6) {
            case 0: angle = any(rng); break;
            case 1: angle = -angle; break;  // 0 becomes -0: a new angle
            // NaN is unequal to itself, so a cache that compares angles must still answer with NaN
            // here. The angle stays NaN until case 0 draws a new one.
            case 2: angle = std::numeric_limits<float>::quiet_NaN(); break;
            // The smallest possible step must count as a new angle; a cache that compared with a
            // tolerance would return the old sine.
            case 3: angle = std::nextafter(angle, 100.0f); break;
            default: break;  // asked again
        }
        const SinCos got = cache.Of(angle);
        const SinCos want{std::sin(angle), std::cos(angle)};
        ASSERT_TRUE(SameBits(want, got)) << "step " << i << " angle " << angle;
    }
}

TEST(SecCamTrig, InlineWrapMatchesTheWholeTurnSteps) {
    std::mt19937 rng(11);
    // The neighbours just outside pi and -pi must wrap while the bounds themselves stay. 64 pi is
    // the last value handled by steps alone, since the fmod branch needs more than that.
    const float special[] = {0.0f, -0.0f, kPi, -kPi, std::nextafter(kPi, 4.0f), std::nextafter(-kPi, -4.0f), 64.0f * kPi,
                             1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (const float a : special) EXPECT_TRUE(SameBits(PlainWrapPi(a), WrapPi(a))) << a;
    std::uniform_real_distribution<float> wide(-1000.0f, 1000.0f);
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds reach up to 1000 and mostly take the fmod branch; even rounds stay within 10,
        // where one or two turns are enough.
        const float a = i % 2 ? wide(rng) : wide(rng) / 100.0f;
        ASSERT_TRUE(SameBits(PlainWrapPi(a), WrapPi(a))) << a;
    }
}

TEST(SecCamTrig, FrameRatesMatchThePerCameraSmoothing) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> step(0.0f, 0.1f);
    for (int i = 0; i < 2000; ++i) {
        const float dt = step(rng);
        // The rates depend on the time step alone, so one set serves all cameras of a frame. A
        // step of 0.1 gives 1 - exp(-0.45) = 0.362 and 1 - exp(-0.2) = 0.181; a step of 0 gives no
        // movement.
        const MotionRates r = MotionRatesFor(dt);
        ASSERT_TRUE(SameBits(1.0f - std::exp(-4.5f * dt), r.smooth)) << dt;
        ASSERT_TRUE(SameBits(1.0f - std::exp(-2.0f * dt), r.patrolSmooth)) << dt;
        ASSERT_TRUE(SameBits(dt, r.dt));
    }
}

// Sixteen cameras in every mode through a thousand frames: the pose, head points and view cone
// from the table's caches equal the plain ones bit for bit, also after a camera is set up anew
// (rest heading), changes its view angle or breaks.
TEST(SecCamTrig, CachedPoseAndConeMatchThePlainOnesFrameAfterFrame) {
    std::mt19937 rng(2026);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    CameraTable cams;
    for (int i = 0; i < 16; ++i) {
        // Ids start at 1 because the table refuses 0, and a refused id would give a null pointer
        // here.
        SecCamSlot& s = *cams.Find(i + 1, true);
        s.online = 1;
        s.action = i % 6;
        s.sweepDeg = 30;
        s.speedDeg = 40;
        s.rangeM = 25;
        s.fovDeg = 65;
        s.pitchDeg = s.curPitchDeg = -20;
        // Rest headings run from -3 to 3 in steps of 0.4, and each camera starts unturned.
        s.baseYaw = s.curYaw = 0.4f * static_cast<float>(i) - 3.0f;
    }
    const RwV3d object{0, 0, 3};
    int changes = 0, seen = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        const RwV3d player{10.0f * unit(rng) - 5.0f, 10.0f * unit(rng) - 5.0f, 3.0f * unit(rng)};
        const TrackView track{object, player};
        // Every seventh frame is shorter, so the cameras do not move by a constant rate.
        const MotionRates rates = MotionRatesFor(frame % 7 ? 0.033f : 0.016f);
        for (SecCamSlot& s : cams.slots) {
            if (!s.used) continue;
            // Each camera changes in about one frame of fifty, which leaves its caches in use over
            // many frames between changes.
            if (rng() % 50 == 0) {
                switch (rng() % 4) {
                    // Both headings jump while their difference stays 0: the caches for rest and
                    // heading must notice, though the turn angle is the same as for any unturned
                    // camera.
                    case 0: s.baseYaw = s.curYaw = 6.0f * unit(rng) - 3.0f; break;
                    case 1: s.fovDeg = 15.0f + 125.0f * unit(rng); break;
                    case 2: s.pitchDeg = -75.0f + 120.0f * unit(rng); break;
                    default: s.broken = !s.broken; break;
                }
                ++changes;
            }
            // Taken by reference, so the caches carry over from frame to frame; with a copy, old
            // entries would not be put to the test.
            CameraTrig& trig = cams.TrigOf(s);
            // Motion comes before the reads, since it changes the heading and pitch that both
            // sides use. A broken camera stands still, and only the tracking mode is given the
            // player.
            if (!s.broken) MotionStep(s, rates, s.action == kTrack ? &track : nullptr);

            const bool drooped = s.broken != 0;
            const HeadBasis cachedBasis =
                HeadBasisFor(trig.turn.Of(WrapPi(s.curYaw - s.baseYaw)), PosePitch(s.curPitchDeg, drooped, trig.pitch));
            // The constants are the cosine and sine of -50 degrees, the pitch of a broken head
            // whatever its own pitch is.
            const HeadBasis plainBasis = drooped ? HeadBasisFor(SinCosOf(PlainWrapPi(s.curYaw - s.baseYaw)),
                                                                PitchCs{0.64278764f, -0.76604444f})
                                                 : PlainBasis(PlainWrapPi(s.curYaw - s.baseYaw), s.curPitchDeg);
            ASSERT_TRUE(SameBits(plainBasis, cachedBasis)) << "frame " << frame << " camera " << s.id;
            // The whole object turns by the full heading, not by the difference from rest, and
            // takes the camera's own pitch even when broken.
            const HeadBasis plainObjectBasis = PlainBasis(s.curYaw, s.curPitchDeg);
            const HeadBasis cachedObjectBasis =
                HeadBasisFor(trig.heading.Of(s.curYaw), PosePitch(s.curPitchDeg, false, trig.pitch));
            ASSERT_TRUE(SameBits(plainObjectBasis, cachedObjectBasis)) << "frame " << frame;

            const SinCos rest = trig.rest.Of(s.baseYaw), heading = trig.heading.Of(s.curYaw);
            const SinCos pitch = trig.pitch.Of(PitchRadians(s.curPitchDeg));
            // The light and the head differ only in their two offsets, so both come from the same
            // three cached pairs.
            const RwV3d light = FallbackHeadPoint(object, rest, heading, pitch, 0.186f, 0.124f);
            ASSERT_TRUE(SameBits(PlainHeadPoint(object, s.baseYaw, s.curYaw, s.curPitchDeg, 0.186f, 0.124f), light));
            const RwV3d head = FallbackHeadPoint(object, rest, heading, pitch, 0.23f, 0.095f);
            ASSERT_TRUE(SameBits(PlainHeadPoint(object, s.baseYaw, s.curYaw, s.curPitchDeg, 0.23f, 0.095f), head));

            // The view takes the cosine of half the view angle, which is asked for again each
            // frame so that a changed angle is picked up.
            const CameraView view{head, heading, s.curPitchDeg, s.fovDeg, trig.halfFov.Of(HalfFovRadians(s.fovDeg)).c,
                                  s.rangeM};
            // Both start at zero because they are compared after a miss as well: a test that wrote
            // a partial hit before failing would be caught.
            ConeHit cached{}, plain{};
            const bool inCached = InViewCone(view, player.x, player.y, player.z + 0.55f, &cached);
            const bool inPlain = PlainCone(head, s.curYaw, s.curPitchDeg, s.fovDeg, s.rangeM, player.x, player.y,
                                           player.z + 0.55f, &plain);
            ASSERT_EQ(inPlain, inCached) << "frame " << frame << " camera " << s.id;
            ASSERT_TRUE(SameBits(plain, cached));
            seen += inCached ? 1 : 0;

            float cachedView[6], plainView[6];
            ViewMatrix(head, heading, pitch, cachedView);
            const float p = s.curPitchDeg * kDegToRad;
            const float cp = std::cos(p);
            // The factors stand in this order for the sake of equal rounding, as in the head
            // point.
            const float plainRows[6] = {head.x, head.y, head.z, head.x + 12.0f * -std::sin(s.curYaw) * cp,
                                        head.y + 12.0f * std::cos(s.curYaw) * cp, head.z + 12.0f * std::sin(p)};
            std::memcpy(plainView, plainRows, sizeof plainView);
            ASSERT_TRUE(SameBits(plainView, cachedView));
        }
    }
    // About 16 * 1000 / 50 = 320 changes are expected. This and the next check make sure the run
    // really covered changed cameras and successful cone tests, instead of passing on idle ones.
    EXPECT_GT(changes, 200);
    EXPECT_GT(seen, 500);
}

}  // namespace
