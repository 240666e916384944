// SecCamCheckPlayer on the real DLL: cone, sight lines through the line-test fake, the meter's
// rate and its fall, shot cameras, the overlay and cooldowns.
#include <cmath>
#include <limits>

#include "common/host/world.h"
#include "hostsim/image.h"
#include "seccam_fixture.h"

namespace {

// Steps the simulated host frame by frame and asks the loaded plugin whether a camera sees the
// player, then compares the answer and the drawn meter with values worked out here. Check advances
// the clock before each question, so the meter's rise and fall follow from the time between
// checks. The tests repeat the plugin's arithmetic call by call, and change one condition at a
// time, such as a wall, a crouch, the area or the camera's state.
constexpr float kDeg = 0.017453292f;

class SecCamDetectTest : public seccam_test::SecCamTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first, since AddCamera already goes through the loaded
        // plugin.
        SecCamTest::SetUp();
        camera_ = AddCamera(1, {0, 0, 3}, 0.0f);  // looking along +y, pitched down 20
        hostsim::SetPosition(hostsim::Player(), {0, 8, 0});
        hostsim::RunFrame(100);
    }

    struct Answer {
        int result, camId, percent;
    };
    // One frame, then the check alone on fresh recordings.
    Answer Check(int mode, float seconds, std::uint32_t advanceMs = 100) {
        // The frame comes first and the recorder is cleared after it, so the line tests left
        // afterwards are those of the check alone.
        hostsim::RunFrame(advanceMs);
        hostsim::Rec().ClearDraws();
        // The -1 values show whether the export really wrote its outputs.
        Answer a{-1, -1, -1};
        a.result = x.CheckPlayer(hostsim::Player(), mode, seconds, &a.camId, &a.percent);
        return a;
    }

    // Score of the player at (0, 8, 0) for the camera: straight ahead, so only distance counts.
    static float ExpectedScore() {
        const float headY = 0.224f + 0.23f * std::cos(-20.0f * kDeg);
        const float d = 8.0f - headY;
        return std::fmax(0.5f, 1.45f - 0.93f * d / 22.0f);
    }

    // The meter panel only shows above 1 %.
    static float Shown(float meter) { return meter > 0.01f ? meter : 0.0f; }

    void* camera_ = nullptr;
};

TEST_F(SecCamDetectTest, PlayerInConeAndSightFillsTheMeterAtDtOverSecondsTimesScore) {
    float meter = 0.0f, grace = 0.0f;
    for (int call = 0; call < 12; ++call) {
        const Answer a = Check(2, 4.2f);
        const float dt = call == 0 ? 0.016f : 0.1f;  // the first check has no previous one
        grace += dt;
        // The rate is 0.35 until 0.3 s of sight has built up. The grace runs 0.016, 0.116, 0.216,
        // 0.316, so the fourth call is the first at full rate and adds 0.1 / 4.2 * 1.130 = 0.0269.
        // The meter then stands at about 0.047, reported as 4 percent.
        meter += dt / 4.2f * ExpectedScore() * (grace >= 0.3f ? 1.0f : 0.35f);
        ASSERT_EQ(1, a.result) << call;
        EXPECT_EQ(1, a.camId);
        EXPECT_EQ(static_cast<int>(meter * 100.0f), a.percent) << call;
        EXPECT_NEAR(Shown(meter), DrawnMeter(), 1e-4f) << call;
    }
}

TEST_F(SecCamDetectTest, SightLinesUseTheCameraFlagsAndIgnoreTheCameraObject) {
    void* const sentinel = reinterpret_cast<void*>(0x7777);
    // The check has to put the host's ignored entity back as it found it; the marker is only
    // compared, so it needn't point to a real object.
    host::world::LineTestIgnoredEntity() = sentinel;
    Check(2, 4.2f, 0);
    ASSERT_EQ(1u, hostsim::Rec().lineTests.size());  // the first one is clear
    const bool flags[8] = {1, 1, 0, 1, 1, 1, 0, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(flags[i], hostsim::Rec().lineTests[0].flags[i]) << i;
    EXPECT_NEAR(0.55f, hostsim::Rec().lineTests[0].to.z, 1e-6f);
    EXPECT_EQ(sentinel, host::world::LineTestIgnoredEntity());
}

TEST_F(SecCamDetectTest, WallHidesThePlayerAndTheMeterFalls) {
    for (int i = 0; i < 10; ++i) Check(2, 4.2f);
    const float before = DrawnMeter();
    ASSERT_GT(before, 0.05f);
    // The wall crosses y = 4 to 4.5, between the camera and the player, and is tall enough to
    // block both sight lines.
    hostsim::AddWall({-3, 4, -1}, {3, 4.5f, 10});
    const Answer a = Check(2, 4.2f);
    EXPECT_EQ(0, a.result);
    EXPECT_EQ(0, a.camId);
    EXPECT_EQ(2u, hostsim::Rec().lineTests.size());  // both heights tried
    EXPECT_NEAR(0.85f, hostsim::Rec().lineTests[1].to.z, 1e-6f);
    // One unseen check of 0.1 s takes off 0.28 * 0.1 = 0.028.
    EXPECT_NEAR(before - 0.028f, DrawnMeter(), 1e-4f);
}

TEST_F(SecCamDetectTest, CrouchingUsesLowerSightLinesAndAWeakerScore) {
    hostsim::SetCrouching(hostsim::Player(), true);
    float meter = 0.0f, grace = 0.0f;
    for (int call = 0; call < 10; ++call) {
        Check(2, 4.2f);
        ASSERT_FALSE(hostsim::Rec().lineTests.empty());
        EXPECT_NEAR(0.1f, hostsim::Rec().lineTests[0].to.z, 1e-6f);
        const float dt = call == 0 ? 0.016f : 0.1f;
        grace += dt;
        // Crouching multiplies the score by 0.55, so a full-rate step shrinks from 0.0269 to about
        // 0.0148.
        meter += dt / 4.2f * ExpectedScore() * 0.55f * (grace >= 0.3f ? 1.0f : 0.35f);
    }
    EXPECT_NEAR(Shown(meter), DrawnMeter(), 1e-4f);
}

TEST_F(SecCamDetectTest, OutsideTheConeTooCloseOrAnotherAreaIsNotSeen) {
    hostsim::SetPosition(hostsim::Player(), {8, 0, 0});
    EXPECT_EQ(0, Check(2, 4.2f).result);
    hostsim::SetPosition(hostsim::Player(), {0, 0.6f, 2.5f});  // 0.16 m from the head
    EXPECT_EQ(0, Check(2, 4.2f).result);
    hostsim::SetPosition(hostsim::Player(), {0, 8, 0});
    hostsim::SetPlayerArea(2);
    EXPECT_EQ(0, Check(2, 4.2f).result);
    hostsim::SetPlayerArea(0);
    // Seeing the player again shows that the area alone caused the miss before it.
    EXPECT_EQ(1, Check(2, 4.2f).result);
}

TEST_F(SecCamDetectTest, ShotCameraStopsDetecting) {
    EXPECT_EQ(1, Check(2, 4.2f).result);
    hostsim::SetObjectHealth(camera_, 900.0f);
    const Answer a = Check(2, 4.2f);  // the frame before the check breaks it
    EXPECT_EQ(1, x.IsBroken(1));
    EXPECT_EQ(0, a.result);
    EXPECT_EQ(0.0f, DrawnMeter());
}

TEST_F(SecCamDetectTest, InstantModesSpotAfterThreeTenthsAndTheCooldownModeSuppresses) {
    Answer a = Check(0, 0.0f);
    EXPECT_EQ(1, a.result);
    EXPECT_EQ(15, a.percent);
    Check(0, 0.0f);
    Check(0, 0.0f);
    a = Check(0, 0.0f);  // 0.316 s of sight
    EXPECT_EQ(2, a.result);
    EXPECT_EQ(100, a.percent);
    EXPECT_EQ(2, Check(0, 0.0f).result);

    // Reset drops the cameras too, so camera 1 is added again and its sight time starts from
    // nothing.
    x.Reset();
    AddCamera(1, {0, 0, 3}, 0.0f);
    // These three checks bring 0.216 s of sight; the fourth reaches 0.316 s and spots the player.
    for (int i = 0; i < 3; ++i) Check(1, 0.0f);
    EXPECT_EQ(2, Check(1, 0.0f).result);
    EXPECT_EQ(0.0f, DrawnMeter());
    for (int i = 0; i < 21; ++i) EXPECT_EQ(0, Check(1, 0.0f).result) << i;  // 2.1 s
    // This check falls on the 2.2 s edge of the cooldown, so its answer is left untested.
    Check(1, 0.0f);
    EXPECT_EQ(1, Check(1, 0.0f).result);  // 2.3 s: watching again
}

TEST_F(SecCamDetectTest, NonFiniteSecondsFillLikeFourPointTwo) {
    float meter = 0.0f, grace = 0.0f;
    for (int call = 0; call < 6; ++call) {
        // Both 0.5 and NaN are replaced by 4.2 seconds, so one formula predicts every call.
        const float seconds = call % 2 ? std::numeric_limits<float>::quiet_NaN() : 0.5f;
        const Answer a = Check(3, seconds);
        const float dt = call == 0 ? 0.016f : 0.1f;
        grace += dt;
        meter += dt / 4.2f * ExpectedScore() * (grace >= 0.3f ? 1.0f : 0.35f);
        EXPECT_EQ(1, a.result);
        EXPECT_NEAR(Shown(meter), DrawnMeter(), 1e-4f) << call;
    }
    hostsim::AddWall({-3, 4, -1}, {3, 4.5f, 10});
    Check(3, std::numeric_limits<float>::infinity());
    EXPECT_NEAR(Shown(meter - 0.028f), DrawnMeter(), 1e-4f);  // and falls again
}

TEST_F(SecCamDetectTest, MeterDropsWhenChecksStopForMoreThan350Ms) {
    for (int i = 0; i < 5; ++i) Check(2, 4.2f);
    ASSERT_GT(DrawnMeter(), 0.02f);
    // Frames without a check: 200 + 150 makes exactly 350 ms, and the 1 ms frame below goes past
    // the limit.
    hostsim::RunFrame(200);
    hostsim::RunFrame(150);
    EXPECT_GT(DrawnMeter(), 0.02f);  // exactly 350 ms: not yet
    hostsim::RunFrame(1);
    EXPECT_EQ(0.0f, DrawnMeter());
}

TEST_F(SecCamDetectTest, OverlayShownOrModuleOffReportsNothingAndClearsTheMeter) {
    for (int i = 0; i < 5; ++i) Check(2, 4.2f);
    x.SetOverlay(1, 1, 1, 1, 1, 1);
    Answer a = Check(2, 4.2f);
    EXPECT_EQ(0, a.result);
    EXPECT_EQ(0, a.camId);
    EXPECT_EQ(0, a.percent);
    x.SetOverlay(0, 0, 0, 0, 0, 0);
    // The overlay is closed again before looking, so a zero here means the meter was emptied and
    // not merely hidden.
    EXPECT_EQ(0.0f, DrawnMeter());
    EXPECT_EQ(0, x.SetEnabled(0));
    EXPECT_EQ(0, Check(2, 4.2f).result);
    // SetEnabled returns the new state, and any nonzero value such as 5 is reported as 1.
    EXPECT_EQ(1, x.SetEnabled(5));
    EXPECT_EQ(1, Check(2, 4.2f).result);
}

TEST_F(SecCamDetectTest, HigherScoreWinsAndTiesGoToTheEarlierSlot) {
    // Its head is about 3.56 from the player, which scores about 1.30 against 1.13 for camera 1.
    AddCamera(2, {0, 4, 3}, 0.0f);  // closer: higher distance factor
    EXPECT_EQ(2, Check(2, 4.2f).camId);
    x.Remove(2);
    AddCamera(3, {0, 0, 3}, 0.0f);  // same place as camera 1, later slot
    EXPECT_EQ(1, Check(2, 4.2f).camId);
}

TEST_F(SecCamDetectTest, WatchingCameraGoingOfflineOrRemovedClearsTheMeter) {
    for (int i = 0; i < 5; ++i) Check(2, 4.2f);
    // The second argument is the online state: 0 takes the camera offline and the later 1 brings
    // it back.
    x.UpdateAction(1, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(0.0f, DrawnMeter());
    x.UpdateAction(1, 1, 0, 0, 0, 0, 0, 0);
    // The meter is filled again so that the removal has something to clear.
    for (int i = 0; i < 5; ++i) Check(2, 4.2f);
    x.Remove(1);
    EXPECT_EQ(0.0f, DrawnMeter());
}

}  // namespace
