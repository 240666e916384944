// Aiming with the fixed camera on the real fieldkit.asi: mouse pan and tilt, and the heading the
// module writes back to the player (+0x558 current, +0x55C target) when the mouse or auto-aim
// turns it.
#include <cmath>
#include <limits>

#include "common/host/ped_state.h"
#include "fixcam_fixture.h"

namespace {

using fixcam_test::ExpectSeven;
using fixcam_test::FixCamHost;
using fixcam_test::kDiagonal0;
using fixcam_test::kFirstDt;
using host::RwV3d;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kUntouched = 7.0f;  // heading sentinel the module must leave alone

TEST_F(FixCamHost, MousePanAndTiltWhileAimingOnFoot) {
    struct Case { const char* name; float dx, dy; bool turns; float pan, pitch; };
    const Case cases[] = {
        {"pan right, tilt down", 50, 20, true, 0.45f * -0.24f, -0.13f},
        {"pan left", -10, 0, true, 0.45f * 0.048f, 0},
        {"tiny pan, tilt up", 0.2f, -30, false, 0, 0.195f},
        {"both clamped", 399, 399, true, -0.65f, -1.35f},
        {"too fast", 400, 10, false, 0, 0},
        {"not finite", kNaN, kNaN, false, 0, 0},
    };
    const RwV3d p{100, 200, 10};
    hostsim::SetPosition(hostsim::Player(), p);
    Arm(3, 22);
    Buttons(false, true);
    for (const Case& c : cases) {
        Configure("PRESET=0");
        Heading(host::ped::kCurrentHeading) = kUntouched;
        Heading(host::ped::kTargetHeading) = kUntouched;
        Mouse(c.dx, c.dy);
        float out[7] = {};
        ASSERT_EQ(1, Frame(out)) << c.name;
        // The player faces +y (heading 0); the mouse turns it by -0.0048 per unit.
        const float h = c.turns ? -0.0048f * c.dx : 0.0f;
        EXPECT_NEAR(c.turns ? h : kUntouched, Heading(host::ped::kCurrentHeading), 1e-5) << c.name;
        EXPECT_NEAR(c.turns ? h : kUntouched, Heading(host::ped::kTargetHeading), 1e-5) << c.name;
        // Aiming normal camera: pulled in to 0.88 D, shifted 0.6 and looking 2 m along the new
        // heading; pan added to the diagonal, tilt to the look height.
        const float a = c.pan + kDiagonal0, d = 0.88f * 5.8f;
        const float fx = -std::sin(h), fy = std::cos(h);
        ExpectSeven({p.x + d * std::cos(a) + 0.6f * fx, p.y + d * std::sin(a) + 0.6f * fy, p.z + 2.9f, p.x + 2 * fx,
                     p.y + 2 * fy, p.z + 0.55f + c.pitch, 60},
                    out, 1e-3f, c.name);
    }
}

TEST_F(FixCamHost, PanAndTiltEaseBackOnceTheButtonIsReleased) {
    Arm(3, 22);
    Configure("PRESET=0");
    Buttons(false, true);
    Mouse(0, 100);  // tilt -0.65
    float out[7];
    ASSERT_EQ(1, Frame(out));
    const float tiltedLook = out[5];
    Buttons(false, false);
    Mouse(0, 0);
    for (int i = 0; i < 60; ++i) Frame(out, 50);
    // Back to the plain look height 0.55 once the tilt has decayed at 1 - e^(-8 dt) per frame.
    EXPECT_NEAR(-0.65f + 0.55f, tiltedLook, 1e-3);
    EXPECT_NEAR(0.55f, out[5], 1e-3);
}

TEST_F(FixCamHost, AutoAimTurnsThePlayerTowardTheTargetInTheWeaponsCone) {
    struct Case { const char* name; int weapon; RwV3d target; float health; bool turns; float rate; };
    const Case cases[] = {
        {"pistol, ahead", 22, {3, 10, 0}, 100, true, 26},
        {"m4, ahead", 31, {3, 10, 0}, 100, true, 18},
        {"pistol, wide (cone 0.2)", 22, {10, 3, 0}, 100, true, 26},
        {"m4, wide (cone 0.32)", 31, {10, 3, 0}, 100, false, 0},
        {"pistol, behind", 22, {0, -10, 0}, 100, false, 0},
        {"pistol, too far", 22, {0, 40, 0}, 100, false, 0},
        {"pistol, nearly dead target", 22, {3, 10, 0}, 1.0f, false, 0},
    };
    Buttons(true, false);  // firing, not aiming
    for (const Case& c : cases) {
        void* target = hostsim::SpawnPed(7, c.target, c.health);
        Arm(3, c.weapon);
        Configure("PRESET=0");
        Heading(host::ped::kCurrentHeading) = kUntouched;
        Heading(host::ped::kTargetHeading) = kUntouched;
        float out[7];
        ASSERT_EQ(1, Frame(out)) << c.name;
        const float wanted = std::atan2(-c.target.x, c.target.y);
        const float h = c.turns ? wanted * (1 - std::exp(-c.rate * kFirstDt)) : kUntouched;
        EXPECT_NEAR(h, Heading(host::ped::kCurrentHeading), 1e-5) << c.name;
        EXPECT_NEAR(h, Heading(host::ped::kTargetHeading), 1e-5) << c.name;
        hostsim::FreeEntity(target);
    }
}

TEST_F(FixCamHost, MouseTurnWinsOverAutoAimAndTheAimedLookSitsBetweenPlayerAndTarget) {
    const RwV3d target{3, 10, 0};
    hostsim::SpawnPed(7, target);
    Arm(3, 22);
    Buttons(false, true);
    Configure("PRESET=0");
    Mouse(10, 0);
    float out[7];
    ASSERT_EQ(1, Frame(out));
    EXPECT_NEAR(-0.048f, Heading(host::ped::kCurrentHeading), 1e-5);
    // Look-at: 0.45 T + 0.55 P in x and y; z = 0.45 (T.z + 0.45) + 0.55 L.
    EXPECT_NEAR(0.45f * target.x, out[3], 1e-4);
    EXPECT_NEAR(0.45f * target.y, out[4], 1e-4);
    EXPECT_NEAR(0.45f * 0.45f + 0.55f * 0.55f, out[5], 1e-4);
}

}  // namespace
