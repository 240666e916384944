// Cameras in the simulated host: registration, the head's sweep over time, shooting, the light
// and the custom collision.
#include <cmath>

#include "common/host/clock.h"
#include "common/host/collision.h"
#include "common/host/entity.h"
#include "common/host/object.h"
#include "common/host/rwframe.h"
#include "hostsim/image.h"
#include "seccam_fixture.h"

namespace {

using seccam_test::SecCamTest;
// Radians per degree. Register takes sweep, speed and pitch in degrees, while object headings are
// in radians, so expected values need this factor: 30 degrees become 0.5236.
constexpr float kDeg = 0.017453292f;

// Brings an angle into -pi to pi by adding or taking off whole turns, for example 4.0 becomes
// -2.283. It loops once per turn, so it is meant for finite angles close to the range.
float WrapPi(float a) {
    while (a > 3.1415927f) a -= 6.2831855f;
    while (a < -3.1415927f) a += 6.2831855f;
    return a;
}

// Reads the byte that registration sets to 0xFF. A different value found in a later frame counts
// as a hit, so 0xFF means the camera is armed.
std::uint8_t Marker(void* object) { return host::Field<std::uint8_t>(object, host::object::kWeaponDamageMarker); }

TEST_F(SecCamTest, RegisteringTakesTheRestHeadingAndArmsTheDamageMarker) {
    void* cam = AddCamera(3, {5, 5, 3}, 0.7f);
    EXPECT_EQ(1, x.GetCount());
    EXPECT_EQ(0xFF, Marker(cam));
    EXPECT_NEAR(0.7f, ObjectYaw(cam), 1e-5f);
    EXPECT_GE(hostsim::Rec().Calls("UpdateRwMatrix"), 1);
    // A dead object frees the slot again.
    void* gone = hostsim::SpawnCameraObject({0, 0, 0}, 0.0f, false);
    // The pointer still leads to a pool slot, but the entity in it is gone, so registration has to
    // notice that the object is dead and not just that the address is odd.
    hostsim::FreeEntity(gone);
    x.Register(4, gone, 1, 0, 45, 25, 22, 65, -20);
    EXPECT_EQ(1, x.GetCount());
    x.Register(5, reinterpret_cast<void*>(0x1234), 1, 0, 45, 25, 22, 65, -20);
    EXPECT_EQ(1, x.GetCount());
}

TEST_F(SecCamTest, RegisteringTheSameObjectAgainSnapsBackToTheRestHeading) {
    void* cam = AddCamera(1, {0, 0, 3}, 0.0f, 3);  // wide sweep
    for (int i = 0; i < 30; ++i) hostsim::RunFrame(33);
    EXPECT_GT(std::fabs(ObjectYaw(cam)), 0.05f);
    // The object is turned away from rest at this moment, so a result of 0 shows that the first
    // rest heading was remembered and not read again from the object. No frame runs in between:
    // the snap happens in the call.
    x.Register(1, cam, 1, 0, 45, 25, 22, 65, -20);
    EXPECT_NEAR(0.0f, ObjectYaw(cam), 1e-5f);
}

// Heading of a Sweep camera over time, frame by frame, against the sweep law: target =
// rest + amp * sin(phase), phase rate speed / amp, the head following with smoothing
// 1 - e^(-4.5 dt) and at most 1.35 * speed * dt per frame.
TEST_F(SecCamTest, SweepHeadingOverTimeFollowsTheSweepLaw) {
    // The phase runs at 40 / 30 = 1.333 rad/s, or 0.0667 per 50 ms frame. In the first frame the
    // target is 0.0349 rad from rest, smoothing takes 20 percent of that, and the step of 0.0070
    // stays below the limit of 0.0471.
    const float rest = 0.4f, amp = 30.0f * kDeg, speed = 40.0f * kDeg;
    void* cam = hostsim::SpawnCameraObject({0, 0, 3}, rest, false);
    x.Register(1, cam, 1, 1, 30.0f, 40.0f, 22.0f, 65.0f, -20.0f);
    hostsim::RunFrame(33);  // first frame only starts the clock
    float phase = 0.0f, yaw = rest;
    const float dt = 0.05f;
    // A full sweep takes 2 pi / 1.333 = 4.71 s, so the phase wraps in frame 95 and the last
    // checkpoint also covers the wrap.
    const int checkpoints[] = {1, 5, 10, 20, 40, 60, 80, 100};
    int frame = 0;
    for (const int until : checkpoints) {
        for (; frame < until; ++frame) {
            hostsim::RunFrame(50);
            phase += speed / amp * dt;
            if (phase > 6.2831855f) phase -= 6.2831855f;
            const float target = WrapPi(rest + amp * std::sin(phase));
            const float maxStep = 1.35f * speed * dt;
            // The difference is wrapped before scaling so that the head takes the short way round;
            // the turn limit is applied after smoothing.
            float step = WrapPi(target - yaw) * (1.0f - std::exp(-4.5f * dt));
            step = std::fmax(-maxStep, std::fmin(maxStep, step));
            yaw = WrapPi(yaw + step);
        }
        EXPECT_NEAR(yaw, ObjectYaw(cam), 2e-3f) << "after frame " << until;
        EXPECT_LE(std::fabs(WrapPi(ObjectYaw(cam) - rest)), amp + 1e-3f);
    }
}

TEST_F(SecCamTest, PausedGameFreezesTheHead) {
    void* cam = AddCamera(1, {0, 0, 3}, 0.0f, 3);
    for (int i = 0; i < 10; ++i) hostsim::RunFrame(33);
    const float yaw = ObjectYaw(cam);
    hostsim::SetPaused(false, true);
    // Game time is still pushed forward here, so it is the pause flag and not a standing clock
    // that must hold the head. The comparison below is exact because nothing may move it.
    for (int i = 0; i < 10; ++i) {
        hostsim::AdvanceGameTime(33);
        hostsim::RunGameProcess();
    }
    EXPECT_EQ(yaw, ObjectYaw(cam));
}

TEST_F(SecCamTest, HeadFrameTurnsInsteadOfTheObject) {
    void* cam = AddCamera(1, {0, 0, 3}, 0.5f, 3, -20.0f, true);
    void* head = hostsim::HeadFrameOf(cam);
    ASSERT_NE(nullptr, head);
    for (int i = 0; i < 20; ++i) hostsim::RunFrame(33);
    EXPECT_NEAR(0.5f, ObjectYaw(cam), 1e-6f);  // object matrix untouched
    // The frame's vectors are relative to the object: the angle of its right vector is the turn
    // away from rest, and the z of its up vector, which points where the camera looks, is the sine
    // of the pitch.
    const auto right = host::Field<host::RwV3d>(head, host::rwframe::kLocalRight);
    const auto up = host::Field<host::RwV3d>(head, host::rwframe::kLocalUp);
    EXPECT_GT(std::fabs(std::atan2(right.y, right.x)), 0.05f);  // turned relative to rest
    EXPECT_NEAR(std::sin(-20.0f * kDeg), up.z, 1e-3f);
    EXPECT_GT(hostsim::SecCamRec().frameUpdates, 0);
}

TEST_F(SecCamTest, ShotCameraBreaksDroopsAndCanBeRepairedButStaysOffline) {
    void* cam = AddCamera(1, {0, 0, 3}, 0.0f, 0, -20.0f, true);
    void* head = hostsim::HeadFrameOf(cam);
    hostsim::RunFrame(33);
    hostsim::RunFrame(33);
    hostsim::SetObjectHealth(cam, 998.5f);  // 1.5 points: not yet
    hostsim::RunFrame(33);
    EXPECT_EQ(0, x.IsBroken(1));
    // Now 2.1 points are lost, so the breaking threshold lies between this and the 1.5 points that
    // were tolerated above.
    hostsim::SetObjectHealth(cam, 997.9f);
    hostsim::RunFrame(33);
    EXPECT_EQ(1, x.IsBroken(1));
    const auto at = host::Field<host::RwV3d>(head, host::rwframe::kLocalAt);
    EXPECT_NEAR(0.64278764f, at.z, 1e-5f);  // drooped 50 degrees
    // Repair clears the broken state and arms the marker again within the call, but leaves the
    // camera offline; UpdateAction below brings the light back.
    x.SetBroken(1, 0);
    EXPECT_EQ(0, x.IsBroken(1));
    EXPECT_EQ(0xFF, Marker(cam));
    hostsim::SecCamRec().coronas.clear();
    hostsim::RunFrame(33);
    EXPECT_TRUE(hostsim::SecCamRec().coronas.empty());  // still offline
    x.UpdateAction(1, 1, 0, 0, 0, 0, 0, 0);
    hostsim::RunFrame(33);
    EXPECT_EQ(1u, hostsim::SecCamRec().coronas.size());
}

TEST_F(SecCamTest, DamageMarkerChangeBreaksAndUnshootableCamerasIgnoreIt) {
    void* a = AddCamera(1, {0, 0, 3}, 0.0f);
    void* b = AddCamera(2, {5, 0, 3}, 0.0f);
    // Both cameras get the same marker change, so this flag is the only thing that can make their
    // results differ.
    x.SetShootable(2, 0);
    hostsim::RunFrame(33);
    host::Field<std::uint8_t>(a, host::object::kWeaponDamageMarker) = 0x31;
    host::Field<std::uint8_t>(b, host::object::kWeaponDamageMarker) = 0x31;
    hostsim::RunFrame(33);
    EXPECT_EQ(1, x.IsBroken(1));
    EXPECT_EQ(0, x.IsBroken(2));
    EXPECT_EQ(200, host::Field<std::uint8_t>(a, host::object::kDamageEffect));
}

TEST_F(SecCamTest, LightBlinksRedWithItsFixedArgumentsOnlyInThePlayersAreaAndOutsideMenus) {
    void* cam = AddCamera(7, {0, 0, 3}, 0.0f);
    hostsim::SetGameTime(9000);  // 9000 / 900 = 10: bright phase
    hostsim::RunFrame(0);
    hostsim::RunFrame(1);  // 9001 / 900 = 10
    ASSERT_EQ(1u, hostsim::SecCamRec().coronas.size());
    const hostsim::Corona& c = hostsim::SecCamRec().coronas[0];
    // The light's id is a fixed base plus the camera's id, so lights of different cameras do not
    // collide.
    EXPECT_EQ(0x5EC00000u + 7, c.id);
    EXPECT_EQ(220, c.r);
    EXPECT_EQ(35, c.g);
    EXPECT_EQ(30, c.b);
    EXPECT_EQ(165, c.alpha);
    EXPECT_FLOAT_EQ(0.065f, c.radius);
    const float floats[4] = {48.0f, 0.0f, 0.25f, 15.0f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(floats[i], c.fixedFloats[i]) << i;
    const int ints[10] = {0, 0, 0, 1, 1, 0, 0, 0, 0, 1};
    // A byte-sized argument defines only the low byte of its stack slot, so the other bits are
    // masked off before comparing.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ints[i], c.fixedInts[i] & 0xFF) << i;
    // The pitch lowers the light: 3 + 0.179 - 0.186 * 0.342 = 3.115.
    EXPECT_NEAR(3.0f + 0.055f + 0.124f + 0.186f * std::sin(-20.0f * kDeg), c.point.z, 1e-4f);

    hostsim::SecCamRec().coronas.clear();
    // The clock reaches 9901, and 9901 / 900 = 11 is odd, so this is the dim phase.
    hostsim::RunFrame(900);
    ASSERT_EQ(1u, hostsim::SecCamRec().coronas.size());
    EXPECT_EQ(95, hostsim::SecCamRec().coronas[0].alpha);

    hostsim::SecCamRec().coronas.clear();
    hostsim::SetMenuShown(true);
    hostsim::RunFrame(33);
    hostsim::SetMenuShown(false);
    hostsim::SetPlayerArea(3);
    hostsim::RunFrame(33);
    EXPECT_TRUE(hostsim::SecCamRec().coronas.empty());
    // Moving the camera into area 3 brings the light back, so the rule is that both areas match
    // and not that the player is in area 0.
    host::Field<std::uint8_t>(cam, host::entity::kArea) = 3;
    hostsim::RunFrame(33);
    EXPECT_EQ(1u, hostsim::SecCamRec().coronas.size());
}

TEST_F(SecCamTest, CustomCollisionIsAttachedToBothModelsAndGivenBackAtUnload) {
    hostsim::RunFrame(33);
    void* camCol = hostsim::ColModelOf(hostsim::CameraModelInfo());
    void* deskCol = hostsim::ColModelOf(hostsim::DeskModelInfo());
    ASSERT_NE(hostsim::OriginalColModel(0), camCol);
    ASSERT_NE(hostsim::OriginalColModel(1), deskCol);
    const auto* model = static_cast<const host::collision::ColModel*>(camCol);
    EXPECT_FLOAT_EQ(-0.11f, model->boxMin.x);
    EXPECT_FLOAT_EQ(0.46f, model->boxMax.y);
    EXPECT_FLOAT_EQ(0.38f, model->sphereRadius);
    EXPECT_EQ(0, model->byte28);
    EXPECT_EQ(4, model->byte29);
    ASSERT_NE(nullptr, model->data);
    EXPECT_EQ(1, model->data->boxCount);
    EXPECT_EQ(50, model->data->boxes->surface);
    EXPECT_FLOAT_EQ(0.56f, static_cast<const host::collision::ColModel*>(deskCol)->boxMax.z);
    const std::size_t attaches = hostsim::SecCamRec().colModelsSet.size();
    hostsim::RunFrame(33);
    EXPECT_EQ(attaches, hostsim::SecCamRec().colModelsSet.size());  // installed once
    // After unloading, the models must hold the game's own collision again, because a pointer to
    // memory of the DLL would be left dangling.
    Unload();
    EXPECT_EQ(hostsim::OriginalColModel(0), hostsim::ColModelOf(hostsim::CameraModelInfo()));
    EXPECT_EQ(hostsim::OriginalColModel(1), hostsim::ColModelOf(hostsim::DeskModelInfo()));
}

TEST_F(SecCamTest, RemoveLeavesTheObjectAtRestAndObjectsLeavingThePoolFreeTheirSlots) {
    void* a = AddCamera(1, {0, 0, 3}, 0.3f, 3);
    void* b = AddCamera(2, {4, 0, 3}, 0.0f);
    for (int i = 0; i < 20; ++i) hostsim::RunFrame(33);
    x.Remove(1);
    EXPECT_NEAR(0.3f, ObjectYaw(a), 1e-5f);
    // The entity holds a pointer to its matrix, four floats to a row; element 10 is the z of the
    // up vector, which is 1 only when the object stands level.
    const auto* m = *reinterpret_cast<float* const*>(static_cast<char*>(a) + host::entity::kMatrix);
    EXPECT_NEAR(1.0f, m[10], 1e-5f);  // level: pitch 0
    EXPECT_EQ(1, x.GetCount());
    hostsim::FreeEntity(b);
    hostsim::RunFrame(33);
    EXPECT_EQ(0, x.GetCount());
}

TEST_F(SecCamTest, GameLoadResetsAllCameras) {
    AddCamera(1, {0, 0, 3}, 0.0f);
    x.SetDesktopSlot(1, 0, 1);
    hostsim::RunFrame(33);
    // The flag lives in host memory, so it is set for one frame only and then put back by hand.
    hostsim::WriteHost<std::uint8_t>(host::clock::kStartingGame, 1);
    hostsim::RunFrame(33);
    hostsim::WriteHost<std::uint8_t>(host::clock::kStartingGame, 0);
    EXPECT_EQ(0, x.GetCount());
    EXPECT_EQ(0, x.GetDesktopSlot(1, 0));
}

}  // namespace
