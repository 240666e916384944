// The fixed camera's frame computation, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixcam/core/fixcam_frame.h"

namespace {

using namespace mod_fixcam::core;

// A box has no z range, so a wall blocks at any height.
struct Wall {
    float xMin, xMax, yMin, yMax;
};

// Vertical walls as boxes in x/y; the line test reports the first crossing along the segment.
bool BoxLineTest(void* context, const Vec3& from, const Vec3& to, bool, Vec3* hit) {
    const auto& walls = *static_cast<std::vector<Wall>*>(context);
    // The fraction t runs from 0 to 1, so 2 stands for no hit so far.
    float best = 2;
    for (const Wall& w : walls) {
        // The segment is sampled at 201 points, so a wall thinner than 1/200 of its length can be
        // stepped over, and a hit may lie up to one step inside the box.
        for (int i = 0; i <= 200; ++i) {
            const float t = i / 200.0f;
            const float x = from.x + (to.x - from.x) * t, y = from.y + (to.y - from.y) * t;
            if (x >= w.xMin && x <= w.xMax && y >= w.yMin && y <= w.yMax) {
                best = std::fmin(best, t);
                break;
            }
        }
    }
    if (best > 1) return false;
    *hit = {from.x + (to.x - from.x) * best, from.y + (to.y - from.y) * best, from.z + (to.z - from.z) * best};
    return true;
}

// State, input and walls live across Frame calls, so a test changes one input and sees how the
// next frame reacts to it.
class FixCamFrame : public ::testing::Test {
protected:
    // StopCodesAreReturnedOnce calls this again between cases. It leaves the mode, the vehicle
    // flag, the walls and the rest of the state as they were.
    void SetUp() override {
        state.goalEnabled = 1;
        in.playerAlive = true;
        in.positionFinite = true;
        in.followed = {10, 20, 5};
        in.nowMs = 1000;
        in.weaponSlot = 3;
        in.weaponType = 25;
        in.lineTest = &BoxLineTest;
        // The line test gets a pointer to the member, so walls pushed in mid-test count from the
        // next frame on.
        in.lineTestContext = &walls;
    }
    // The clock moves before the computation, so afterwards in.nowMs is still the time that frame
    // used; the first default frame runs at 1033.
    int Frame(std::uint32_t advanceMs = 33) {
        in.nowMs += advanceMs;
        return ComputeFrame(state, in, out);
    }
    State state;
    FrameInput in;
    FrameOutput out;
    std::vector<Wall> walls;
};

TEST_F(FixCamFrame, FirstFrameStartsUnsmoothedThenContinues) {
    ASSERT_EQ(kStart, Frame());
    // Preset 0 on foot, diagonal 0 (pi/4): distance 5.8, height 2.9, look height 0.55, FOV 68.
    EXPECT_NEAR(10 + 5.8f * std::cos(0.785398f), out.out[0], 1e-4);
    EXPECT_NEAR(20 + 5.8f * std::sin(0.785398f), out.out[1], 1e-4);
    EXPECT_NEAR(5 + 2.9f, out.out[2], 1e-4);
    EXPECT_NEAR(5 + 0.55f, out.out[5], 1e-4);
    EXPECT_NEAR(68, out.out[6], 1e-4);
    EXPECT_EQ(kContinue, Frame());
}

TEST_F(FixCamFrame, SmoothingMovesTowardTheNewFramingByTheStatedRate) {
    ASSERT_EQ(kStart, Frame());
    const float startX = out.out[0];
    in.followed.x += 10;
    ASSERT_EQ(kContinue, Frame(50));
    // 50 ms at rate 7.5 gives 1 - e^(-0.375) = 0.313, so the camera covers about 3.13 m of the 10
    // m jump.
    const float kp = 1 - std::exp(-0.05f * 7.5f);
    EXPECT_NEAR(startX + 10 * kp, out.out[0], 1e-3);
    for (int i = 0; i < 200; ++i) Frame(50);
    EXPECT_NEAR(startX + 10, out.out[0], 1e-3);
}

TEST_F(FixCamFrame, ScopedWeaponHandsBackThenResumes) {
    ASSERT_EQ(kStart, Frame());
    in.weaponType = 34;  // sniper rifle
    in.rightButton = true;
    EXPECT_EQ(kHandedBack, Frame());
    EXPECT_EQ(kNothing, Frame());
    in.rightButton = false;
    // Only frames that returned kNothing are counted. A count of 250 therefore means the start
    // came 300 ms after the last aiming frame.
    std::uint32_t waited = 0;
    int code = kNothing;
    while ((code = Frame(50)) == kNothing) waited += 50;
    EXPECT_EQ(kStart, code);
    EXPECT_GE(waited, 250u);
    EXPECT_LE(waited, 300u);
}

TEST_F(FixCamFrame, StopCodesAreReturnedOnce) {
    struct Case {
        const char* name;
        void (*arrange)(State&, FrameInput&);
    };
    const Case cases[] = {
        {"car without vehicle camera", [](State&, FrameInput& i) { i.inVehicle = true; }},
        {"goal off", [](State& s, FrameInput&) { s.goalEnabled = 0; }},
        {"mode 1", [](State&, FrameInput& i) { i.mode = 1; }},
        {"player dead", [](State&, FrameInput& i) { i.playerAlive = false; }},
        {"position not finite", [](State&, FrameInput& i) { i.positionFinite = false; }},
    };
    for (const Case& c : cases) {
        SetUp();
        // Wipes what the previous case left behind; this clears the goal flag that SetUp has just
        // set, so it is set again.
        state = State{};
        state.goalEnabled = 1;
        in.mode = 0;
        in.inVehicle = false;
        ASSERT_EQ(kStart, Frame()) << c.name;
        c.arrange(state, in);
        EXPECT_EQ(kStopped, Frame()) << c.name;
        // The condition still holds, but the stop is reported only on the change.
        EXPECT_EQ(kNothing, Frame()) << c.name;
    }
}

TEST_F(FixCamFrame, PausedAndModeTwoDoNothing) {
    ASSERT_EQ(kStart, Frame());
    in.paused = true;
    EXPECT_EQ(kNothing, Frame());
    // A pause keeps the camera active, while mode 2 below drops it, so the frame after mode 2 is a
    // fresh start.
    EXPECT_EQ(1, state.wasActive);
    in.paused = false;
    in.mode = 2;
    EXPECT_EQ(kNothing, Frame());
    EXPECT_EQ(0, state.wasActive);
    in.mode = 0;
    EXPECT_EQ(kStart, Frame());
}

TEST_F(FixCamFrame, WallSwitchesDiagonalAtMostEvery900ms) {
    // A wall about 1 m from the player across diagonal 0 (north-east).
    walls.push_back({10.6f, 11.0f, 20.6f, 21.0f});
    ASSERT_EQ(kStart, Frame());
    EXPECT_EQ(1, state.autoYawSlot);  // first of the free diagonals in order
    EXPECT_EQ(in.nowMs, state.lastSwitchMs);
    // Block the new diagonal (north-west) too: no second switch within 0.9 s.
    walls.push_back({9.0f, 9.4f, 20.6f, 21.0f});
    // Only 100 ms have passed since the switch; the next frame makes it 1000 ms, and slot 0 is
    // still walled off, so slot 2 is taken.
    Frame(100);
    EXPECT_EQ(1, state.autoYawSlot);
    Frame(900);
    EXPECT_EQ(2, state.autoYawSlot);
}

TEST_F(FixCamFrame, ShotgunShotKicksAndDecays) {
    in.weaponType = 25;  // shotgun: kick 0.9, decay 4.8/s
    ASSERT_EQ(kStart, Frame());
    const float calmFov = out.out[6];
    in.leftButton = true;
    Frame(33);
    // The kick is set and decays within the same frame: 0.9 - 0.1584 = 0.7416.
    EXPECT_NEAR(0.9f - 4.8f * 0.033f, state.recoilKick, 1e-5);
    EXPECT_LT(out.out[6], calmFov);
    EXPECT_GE(out.out[6], calmFov - 1.8f);
    Frame(33);  // holding the button is one shot
    EXPECT_NEAR(0.9f - 2 * 4.8f * 0.033f, state.recoilKick, 1e-5);
    in.leftButton = false;
    Frame(100);
    EXPECT_NEAR(0.9f - 4.8f * 0.166f, state.recoilKick, 1e-4);
    Frame(100);
    // About 0.103 was left and 100 ms takes off 0.48, so the kick must stop at exactly zero and
    // not go negative.
    EXPECT_EQ(0.0f, state.recoilKick);
}

TEST_F(FixCamFrame, AutoAimTurnsTowardTheBestTarget) {
    in.heading = 0;  // facing +y
    // One target is straight ahead at 20 m, one slightly right at about 5.4 m, one behind.
    const Vec3 targets[] = {{10, 40, 5}, {12, 25, 5}, {10, 10, 5}};
    in.targets = targets;
    in.targetCount = 3;
    in.leftButton = true;
    Frame();
    ASSERT_TRUE(out.playerHeadingSet);
    const float wanted = std::atan2(-(12.0f - 10.0f), 25.0f - 20.0f);
    // The nearer target wants about -0.38. A result strictly between that and 0 shows a partial
    // turn to it; the one straight ahead would have left 0.
    EXPECT_LT(out.heading, 0);
    EXPECT_GT(out.heading, wanted);
}

TEST(FixCamTables, VehicleKinds) {
    struct Case { int model; int cls; int kind; };
    // Either the model or the class can decide: plain model 400 becomes kind 2 through class 3 or
    // 4, while 425 is kind 2 with class 0.
    const Case cases[] = {{425, 0, 2}, {520, 0, 2}, {400, 3, 2}, {400, 4, 2}, {407, 0, 1}, {601, 0, 1}, {400, 0, 0}, {432, 5, 1}};
    for (const Case& c : cases) EXPECT_EQ(c.kind, VehicleKind(c.model, c.cls)) << c.model;
}

TEST(FixCamTables, WrapPi) {
    EXPECT_NEAR(0.0f, WrapPi(6.2831853f), 1e-5);
    EXPECT_NEAR(-3.0f, WrapPi(3.2831853f), 1e-5);
    EXPECT_NEAR(1.0f, WrapPi(1.0f - 4 * 3.14159265f), 1e-4);
}

TEST(FixCamTables, WrapPiEndsOnAnyFiniteHeading) {
    // At 1e30 neighbouring floats lie far more than a turn apart, so taking off 2 pi at a time
    // would never change the value or end.
    for (float heading : {1e30f, -3.4e38f, 123456792.0f, -8e7f}) {
        const float wrapped = WrapPi(heading);
        EXPECT_GE(wrapped, -3.1416f) << heading;
        EXPECT_LE(wrapped, 3.1416f) << heading;
    }
}

}  // namespace
