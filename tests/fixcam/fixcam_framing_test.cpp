// Where the fixed camera stands on the real fieldkit.asi: every preset on foot and in vehicles,
// the aircraft and turret framings, the shoulder camera per weapon, the vehicle camera key and
// the hand-back to the host while a vehicle weapon is used.
#include <cmath>
#include <string>

#include "common/host/ped_state.h"
#include "fixcam_fixture.h"

namespace {

using fixcam_test::ExpectSeven;
using fixcam_test::FixCamHost;
using fixcam_test::kDiagonal0;
using fixcam_test::kFirstDt;
using fixcam_test::Seven;
using host::RwV3d;

// The first frame of a framing on diagonal 0, unsmoothed, bob of preset 4 at the first frame.
Seven Framed(RwV3d p, float h, float d, float fov, float l, bool bob) {
    // At the first frame the camera bob is about 0.0022 m and the look bob, being half a radian
    // ahead, about 0.03 m. Both exceed the 1e-3 tolerance of the callers, so neither can be left
    // out.
    const float camBob = bob ? 0.12f * std::sin(1.15f * kFirstDt) : 0.0f;
    const float lookBob = bob ? 0.06f * std::sin(1.15f * kFirstDt + 0.5f) : 0.0f;
    // The order must match the fields of Seven, because ExpectSeven walks them as a plain array.
    // For preset 0 at (100, 200, 10) the camera is at about (104.10, 204.10, 12.9) and looks at
    // (100, 200, 10.55).
    return {p.x + d * std::cos(kDiagonal0), p.y + d * std::sin(kDiagonal0), p.z + h + camBob,
            p.x, p.y, p.z + l + lookBob, fov};
}

TEST_F(FixCamHost, EveryPresetOnFootFramesTheFirstFrameUnsmoothed) {
    struct Case { int preset; float h, d, fov, l; bool bob; };
    const Case cases[] = {{0, 2.9f, 5.8f, 68, 0.55f, false}, {1, 1.75f, 4.6f, 66, 0.65f, false},
                          {2, 0.55f, 4.2f, 64, 0.85f, false}, {3, 5.2f, 4.8f, 70, 0.35f, false},
                          {4, 1.55f, 3.65f, 63, 0.7f, true}};
    const RwV3d p{100, 200, 10};
    hostsim::SetPosition(hostsim::Player(), p);
    for (const Case& c : cases) {
        // Loading the settings again must also restart the camera. Otherwise Frame would return 4,
        // and the position would be smoothed from the previous preset's.
        Configure("PRESET=" + std::to_string(c.preset));
        float out[7] = {};
        ASSERT_EQ(1, Frame(out)) << c.preset;
        ExpectSeven(Framed(p, c.h, c.d, c.fov, c.l, c.bob), out, 1e-3f, "preset " + std::to_string(c.preset));
    }
}

TEST_F(FixCamHost, VehicleFramingsByPresetModelAndClass) {
    struct Case { const char* name; int preset; int model; int cls; float h, d, fov, l; bool bob; float lift; };
    // The aircraft and turret rows use different presets but expect the same numbers, so for those
    // vehicles the preset has no say. Preset 4 bobs in a car but not in the turret.
    const Case cases[] = {
        {"car, preset 0", 0, 400, 0, 3.8f, 8.2f, 68, 0.85f, false, 1.25f},
        {"car, preset 1", 1, 400, 0, 2.4f, 7.2f, 66, 0.85f, false, 1.25f},
        {"car, preset 2", 2, 400, 0, 1.15f, 6.5f, 64, 0.95f, false, 1.25f},
        {"car, preset 3", 3, 400, 0, 7.2f, 7.8f, 70, 0.35f, false, 1.25f},
        {"car, preset 4", 4, 400, 0, 2.25f, 6.2f, 68, 0.9f, true, 1.25f},
        {"helicopter 425", 3, 425, 0, 5.8f, 15, 75, 1.2f, false, 2.2f},
        {"plane 520", 0, 520, 0, 5.8f, 15, 75, 1.2f, false, 2.2f},
        {"class 4", 1, 400, 4, 5.8f, 15, 75, 1.2f, false, 2.2f},
        {"turret 407", 2, 407, 0, 4.2f, 10.6f, 72, 1.3f, false, 1.25f},
        {"turret 601", 4, 601, 0, 4.2f, 10.6f, 72, 1.3f, false, 1.25f},
    };
    const RwV3d v{-50, 30, 5};
    for (const Case& c : cases) {
        void* vehicle = hostsim::SpawnVehicle(c.model, v);
        // The class is overwritten after spawning so that model 400 can be tested as class 4,
        // where the class alone brings the aircraft framing.
        host::Field<std::int32_t>(vehicle, host::vehicle::kClassValue) = c.cls;
        hostsim::PutPedInVehicle(hostsim::Player(), vehicle);
        // Without VEH_CAM=1 the camera would not run in a vehicle, and Frame could not return 1.
        Configure("PRESET=" + std::to_string(c.preset) + "\nVEH_CAM=1");
        // The record is cleared after the setup and right before the frame, so that the count of
        // one line test belongs to this frame alone.
        hostsim::Rec().ClearDraws();
        float out[7] = {};
        ASSERT_EQ(1, Frame(out)) << c.name;
        ExpectSeven(Framed(v, c.h, c.d, c.fov, c.l, c.bob), out, 1e-3f, c.name);
        // One line test from the ray origin above the vehicle, vehicles left out.
        ASSERT_EQ(1u, hostsim::Rec().lineTests.size()) << c.name;
        // The lift is the height of the ray's start above the vehicle: 2.2 m for aircraft, 1.25 m
        // for cars and turrets. It is separate from the look height l.
        const hostsim::LineTest& t = hostsim::Rec().lineTests[0];
        EXPECT_NEAR(v.z + c.lift, t.from.z, 1e-4) << c.name;
        const bool flags[8] = {true, false, false, true, false, false, true, false};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(flags[i], t.flags[i]) << c.name << " flag " << i;
        hostsim::FreeEntity(vehicle);
    }
}

TEST_F(FixCamHost, VehicleCameraKey) {
    struct Case { const char* key; int inCar; };
    // Any value other than zero turns the key on, negative ones included; zero and a missing key
    // leave it off.
    const Case cases[] = {{"VEH_CAM=1", 4}, {"VEH_CAM=7", 4}, {"VEH_CAM=-1", 4}, {"VEH_CAM=0", 2}, {"", 2}};
    for (const Case& c : cases) {
        // The player has to start on foot, where the camera runs whatever the key says. Getting
        // into the car is then the only change, and the code tells whether the camera continues
        // (4) or stops (2).
        hostsim::PutPedInVehicle(hostsim::Player(), nullptr);
        Configure(c.key);
        float out[7];
        ASSERT_EQ(1, Frame(out)) << c.key;
        hostsim::PutPedInVehicle(hostsim::Player(), hostsim::SpawnVehicle(400, {0, 0, 0}));
        EXPECT_EQ(c.inCar, Frame(out)) << c.key;
    }
}

TEST_F(FixCamHost, VehicleWeaponHandsTheCameraBackFor750Ms) {
    struct Case { const char* name; int model; bool handsBack; };
    const Case cases[] = {{"helicopter", 425, true}, {"turret", 432, true}, {"car", 400, false}};
    for (const Case& c : cases) {
        hostsim::PutPedInVehicle(hostsim::Player(), hostsim::SpawnVehicle(c.model, {0, 0, 0}));
        Configure("VEH_CAM=1");
        float out[7];
        ASSERT_EQ(1, Frame(out)) << c.name;
        // In these vehicles the right button alone counts as using the weapon; in the plain car it
        // changes nothing and the camera continues.
        Buttons(false, true);
        if (!c.handsBack) {
            EXPECT_EQ(4, Frame(out)) << c.name;
            Buttons(false, false);
            continue;
        }
        // The hand-back is reported once; while the button stays down, further frames return 0.
        EXPECT_EQ(3, Frame(out)) << c.name;
        EXPECT_EQ(0, Frame(out)) << c.name;
        Buttons(false, false);
        // Only frames that returned 0 are counted. With 33 ms steps the first frame past 750 ms
        // comes at 759, after 22 such frames, so waitedMs ends at 726. The 5000 ms limit ends the
        // loop if the camera never returns, and the check on code then fails.
        int waitedMs = 0, code = 0;
        while ((code = Frame(out)) == 0 && waitedMs < 5000) waitedMs += 33;
        EXPECT_EQ(1, code) << c.name;
        EXPECT_GE(waitedMs, 700) << c.name;
        EXPECT_LE(waitedMs, 750) << c.name;
    }
}

TEST_F(FixCamHost, ShoulderCameraPerWeapon) {
    struct Case { const char* name; int preset; int weapon; float fov, back; bool bob; };
    const Case cases[] = {
        {"shotgun, preset 1", 1, 25, 56, 2.05f, false},   {"uzi, preset 1", 1, 28, 54, 1.78f, false},
        {"m4, preset 4", 4, 31, 49, 1.85f, true},         {"pistol, preset 4", 4, 22, 51, 1.7f, true},
        {"combat shotgun, preset 1", 1, 27, 56, 2.05f, false},
    };
    const RwV3d p{100, 200, 10};
    hostsim::SetPosition(hostsim::Player(), p);
    // The button stays down for all cases; each Configure restarts the camera, so every case
    // checks a first, unsmoothed frame.
    Buttons(false, true);
    for (const Case& c : cases) {
        Arm(3, c.weapon);
        Configure("PRESET=" + std::to_string(c.preset));
        float out[7] = {};
        ASSERT_EQ(1, Frame(out)) << c.name;
        // Facing +y: back along -y, 0.52 m to the right (+x), looking 18 m ahead.
        const float bob = c.bob ? 0.04f * std::sin(1.3f * kFirstDt) : 0.0f;
        // Only the camera is moved sideways. The look-at point stays on the player's own line, so
        // the view closes in on it 18 m ahead. The pistol on preset 4 gives a camera at about
        // (100.52, 198.3, 10.72).
        ExpectSeven({p.x + 0.52f, p.y - c.back, p.z + 0.72f + bob, p.x, p.y + 18, p.z + 0.72f, c.fov}, out, 1e-3f,
                    c.name);
    }
}

TEST_F(FixCamHost, AimingWithoutShoulderPresetPullsTheNormalCameraIn) {
    struct Case { const char* name; int slot; bool right; };
    // Only slots 2 .. 8 can aim, but the pull-in only needs the right button on foot.
    const Case cases[] = {{"gun aimed", 3, true}, {"fists aimed", 0, true}, {"gun lowered", 3, false}};
    const RwV3d p{100, 200, 10};
    hostsim::SetPosition(hostsim::Player(), p);
    for (const Case& c : cases) {
        Arm(c.slot, 22);
        Buttons(false, c.right);
        Configure("PRESET=0");
        float out[7] = {};
        ASSERT_EQ(1, Frame(out)) << c.name;
        // All the differences depend on the button and none on the slot, so fists get the same
        // pull-in as a gun. The distance becomes 0.88 * 5.8 = 5.104.
        const float d = c.right ? 0.88f * 5.8f : 5.8f, shift = c.right ? 0.6f : 0.0f, ahead = c.right ? 2.0f : 0.0f;
        // The player faces +y, so the shift and the look-ahead show up in y only: aimed, the
        // camera is at about (103.61, 204.21, 12.9) and looks at (100, 202, 10.55).
        ExpectSeven({p.x + d * std::cos(kDiagonal0), p.y + d * std::sin(kDiagonal0) + shift, p.z + 2.9f, p.x,
                     p.y + ahead, p.z + 0.55f, c.right ? 60.0f : 68.0f},
                    out, 1e-3f, c.name);
    }
}

}  // namespace
