// The weapon light's beam on the real fieldkit.asi in the simulated host: where the lamp starts,
// hip and aim beams, the glare of a lamp facing the camera, and every argument of the point
// light and the lamp corona.
#include <cmath>

#include "common/host/camera.h"
#include "common/host/lighting.h"
#include "weaponlight_fixture.h"

namespace {

using weaponlight_test::WeaponLightHost;
using host::RwV3d;

constexpr int kHandBone = 25;
constexpr std::uint32_t kLampCoronaId = 0x574C4754;

void ExpectNear(RwV3d want, RwV3d got, float tolerance, const char* what) {
    EXPECT_NEAR(want.x, got.x, tolerance) << what;
    EXPECT_NEAR(want.y, got.y, tolerance) << what;
    EXPECT_NEAR(want.z, got.z, tolerance) << what;
}

// Alpha of a vertex colour (ARGB).
unsigned AlphaOf(std::uint32_t color) { return color >> 24; }

TEST_F(WeaponLightHost, LampStartsFromThePlayerRaisedWhenTheHandBoneGivesNothing) {
    LightIndoors();
    hostsim::SetPosition(hostsim::Player(), {50, 50, 10});
    hostsim::SetBoneMissing(kHandBone);
    Frame();
    ASSERT_EQ(1u, hostsim::Rec().boneQueries.size());
    const hostsim::BoneQuery& q = hostsim::Rec().boneQueries[0];
    EXPECT_EQ(hostsim::Player(), q.ped);
    EXPECT_EQ(kHandBone, q.boneId);
    EXPECT_TRUE(q.updateSkin);
    ExpectNear({50, 50, 10.45f}, q.start, 1e-5f, "bone call start");
    // Hip beam straight ahead, nothing hit: the light sits 0.45 + 22 - 0.55 m ahead of the lamp.
    ASSERT_EQ(1u, hostsim::Engine().pointLights.size());
    ExpectNear({50, 50 + 21.9f, 10.45f}, hostsim::Engine().pointLights[0].position, 1e-3f, "point light");
}

TEST_F(WeaponLightHost, HandBoneMovesTheLampAndPointLightArgumentsAreThePartsOwn) {
    LightIndoors();
    hostsim::SetBoneOffset(kHandBone, {0.3f, 0.1f, 1.2f});
    Frame();
    ASSERT_EQ(1u, hostsim::Engine().pointLights.size());
    const hostsim::PointLight& pl = hostsim::Engine().pointLights[0];
    EXPECT_EQ(0, pl.type);
    ExpectNear({0.3f, 0.1f + 21.9f, 1.2f}, pl.position, 1e-3f, "point light");
    ExpectNear({0, 0, 0}, pl.direction, 0, "direction");
    EXPECT_FLOAT_EQ(11.0f, pl.radius);  // 0.25 * 22 + 5.5
    EXPECT_FLOAT_EQ(0.95f, pl.red);
    EXPECT_FLOAT_EQ(0.9f, pl.green);
    EXPECT_FLOAT_EQ(0.78f, pl.blue);
    EXPECT_EQ(0, pl.fogType);
    EXPECT_FALSE(pl.generateShadows);
    EXPECT_EQ(nullptr, pl.castingEntity);
    // Lamp behind the player's back as the camera sees it: no corona.
    EXPECT_TRUE(hostsim::Engine().coronas.empty());
}

TEST_F(WeaponLightHost, WallCloseByGivesTheShortestDistanceAndTheSmallestLight) {
    LightIndoors();
    hostsim::AddWall({-2, 0.5f, -2}, {2, 0.7f, 3});
    Frame();
    ASSERT_EQ(1u, hostsim::Engine().pointLights.size());
    const hostsim::PointLight& pl = hostsim::Engine().pointLights[0];
    EXPECT_NEAR(0.5f - 0.55f, pl.position.y, 1e-4);  // the hit, 0.55 back along the beam
    EXPECT_FLOAT_EQ(6.0f, pl.radius);                  // d = 1.2: 0.25 * 1.2 + 5.5 below the minimum
}

// The camera in front of the player looking back at the lamp.
void FaceThePlayer() { hostsim::SetCamera({0, 10, 2}, {0, -1, 0}, {0, 0, 1}); }

TEST_F(WeaponLightHost, GlareOfALampFacingTheCamera) {
    LightIndoors();
    FaceThePlayer();
    Frame();
    // Four dark rings and the light disc, no rim with glare.
    const auto& prims = hostsim::Engine().primitives;
    ASSERT_EQ(5u, prims.size());
    const auto& inner = prims[0].vertices;
    // Glare spot: the point 0.24 + 0.85 m ahead of the hand, radius 0.105 * 720 (trembling a few px).
    const float cx = inner[1].x, cy = inner[1].y;
    EXPECT_NEAR(640.0f, cx, 4.0f);
    EXPECT_NEAR(360.0f + 2.0f / 8.91f * 640.0f / std::tan(35.0f * 3.14159265f / 180.0f), cy, 4.0f);
    EXPECT_NEAR(0.62f * 0.105f * 720.0f, std::hypot(inner[0].x - cx, inner[0].y - cy), 0.01f);
    EXPECT_EQ(42u, AlphaOf(inner[1].color));        // a0 with glare: 236 * 42 / 236
    EXPECT_EQ(34u, AlphaOf(prims[4].vertices[1].color));  // disc centre: 34 with glare
    ASSERT_EQ(1u, hostsim::Engine().coronas.size());
    const hostsim::LampCorona& c = hostsim::Engine().coronas[0];
    EXPECT_EQ(kLampCoronaId, c.id);
    EXPECT_EQ(255, c.r);
    EXPECT_EQ(248, c.g);
    EXPECT_EQ(224, c.b);
    // c = 9.76 / |(0, 9.76, 2)| = 0.9797: q = 1, alpha 245, radius 0.43.
    EXPECT_EQ(245, c.alpha);
    EXPECT_NEAR(0.43f, c.radius, 1e-5);
    EXPECT_FLOAT_EQ(0.2f, c.nearClip);
    ExpectNear({0, 0.24f, 0}, c.position, 1e-5f, "lamp");
}

TEST_F(WeaponLightHost, LampCoronaArgumentsByFacing) {
    struct Case {
        const char* name;
        RwV3d cameraAt, cameraForward;
        std::uint16_t cameraMode;
        bool corona;
        std::uint8_t g, b, alpha;
        float radius, nearClip;
    };
    const Case cases[] = {
        {"facing, hip", {0, 10, 2}, {0, -1, 0}, 0, true, 248, 224, 245, 0.43f, 0.2f},
        {"from the side, hip", {10, 0.24f, 0}, {-1, 0, 0}, 0, false, 0, 0, 0, 0, 0},
        {"from behind, aiming", {0, -10, 2}, {0, 1, 0}, 7, true, 245, 215, 130, 0.11f, 0.25f},
        {"from behind, hip", {0, -10, 2}, {0, 1, 0}, 0, false, 0, 0, 0, 0, 0},
    };
    LightIndoors();
    for (const Case& c : cases) {
        hostsim::SetCamera(c.cameraAt, c.cameraForward, {0, 0, 1});
        hostsim::WriteHost<std::uint16_t>(host::camera::kMode, c.cameraMode);
        Frame();
        ASSERT_EQ(c.corona ? 1u : 0u, hostsim::Engine().coronas.size()) << c.name;
        if (!c.corona) continue;
        const hostsim::LampCorona& k = hostsim::Engine().coronas[0];
        EXPECT_EQ(kLampCoronaId, k.id) << c.name;
        EXPECT_EQ(255, k.r) << c.name;
        EXPECT_EQ(c.g, k.g) << c.name;
        EXPECT_EQ(c.b, k.b) << c.name;
        EXPECT_EQ(c.alpha, k.alpha) << c.name;
        EXPECT_NEAR(c.radius, k.radius, 1e-5) << c.name;
        EXPECT_FLOAT_EQ(c.nearClip, k.nearClip) << c.name;
        EXPECT_FLOAT_EQ(45.0f, k.fixedFloats[0]) << c.name;
        EXPECT_FLOAT_EQ(0.0f, k.fixedFloats[1]) << c.name;
        EXPECT_FLOAT_EQ(15.0f, k.fixedFloats[2]) << c.name;
        for (int v : k.fixedInts) EXPECT_EQ(0, v) << c.name;
    }
}

TEST_F(WeaponLightHost, AimModeBeamGoesThroughTheCrosshair) {
    LightIndoors();
    struct Case { std::uint16_t mode; bool aim; };
    const Case cases[] = {{7, true}, {8, true}, {51, true}, {53, true}, {55, true}, {65, true}, {4, false}, {52, false}};
    for (const Case& c : cases) {
        hostsim::WriteHost<std::uint16_t>(host::camera::kMode, c.mode);
        Frame();
        // Aiming adds the beam quad from the lamp to the spot: rings, disc, rim and beam.
        const auto& prims = hostsim::Engine().primitives;
        ASSERT_EQ(c.aim ? 8u : 7u, prims.size()) << c.mode;
        ASSERT_EQ(1u, hostsim::Engine().pointLights.size()) << c.mode;
        const RwV3d light = hostsim::Engine().pointLights[0].position;
        if (!c.aim) {
            EXPECT_NEAR(0.0f, light.x, 1e-4) << c.mode;
            continue;
        }
        // Default crosshair (0.53, 0.4) and field of view (tan 35 degrees): the beam starts
        // 0.65 m out of the camera and the light sits 22 - 0.55 m further along it.
        const float h = 0.70020753f, v = h / (1280.0f / 720.0f);
        const RwV3d d{2 * 0.03f * h, 1, 2 * 0.1f * v};
        const float n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float along = 0.65f + 22 - 0.55f;
        ExpectNear({d.x / n * along, -10 + d.y / n * along, 2 + d.z / n * along}, light, 1e-3f, "aim light");
        // Spot centre at the crosshair (within the tremble), radius 0.142 * 720 * (1.22 - 0.34 * 22 / 36).
        const auto& ring = prims[0].vertices;
        EXPECT_NEAR(0.53f * 1280, ring[1].x, 2.0f) << c.mode;
        EXPECT_NEAR(0.4f * 720, ring[1].y, 2.0f) << c.mode;
        const float radius = 0.142f * 720 * (1.22f - 0.34f * 22 / 36);
        EXPECT_NEAR(0.62f * radius, std::hypot(ring[0].x - ring[1].x, ring[0].y - ring[1].y), 0.01f) << c.mode;
        // The spot and the lamp projected, both with the trailing arguments 0, 0.
        ASSERT_EQ(2u, hostsim::Engine().projections.size()) << c.mode;
        for (const hostsim::Projection& p : hostsim::Engine().projections) {
            EXPECT_FALSE(p.flagA) << c.mode;
            EXPECT_FALSE(p.flagB) << c.mode;
        }
        const auto& beam = prims[7];
        ASSERT_EQ(4u, beam.vertices.size());
        EXPECT_EQ(0x10FFF8E6u, beam.vertices[0].color) << c.mode;
        EXPECT_EQ(0x00FFF8E6u, beam.vertices[3].color) << c.mode;
    }
}

TEST_F(WeaponLightHost, AimModeShowsADimSpotWithoutDarkness) {
    Load();
    light(1);
    ArmPlayer(25);
    Frame();
    EXPECT_TRUE(hostsim::Engine().primitives.empty());
    hostsim::WriteHost<std::uint16_t>(host::camera::kMode, 7);
    Frame();
    ASSERT_EQ(1u, hostsim::Engine().primitives.size());
    EXPECT_EQ(11u, AlphaOf(hostsim::Engine().primitives[0].vertices[1].color));  // trunc(0.45 * 26)
}

TEST_F(WeaponLightHost, NoDarknessBytesRemoveTheLayerAndThePointLight) {
    struct Case { const char* name; host::Addr flag; };
    const Case cases[] = {{"A", host::lighting::kNoDarknessFlagA}, {"B", host::lighting::kNoDarknessFlagB}};
    LightIndoors();
    for (const Case& c : cases) {
        Frame();
        EXPECT_EQ(7u, hostsim::Engine().primitives.size()) << c.name;
        EXPECT_EQ(1u, hostsim::Engine().pointLights.size()) << c.name;
        hostsim::WriteHost<std::uint8_t>(c.flag, 1);
        Frame();
        EXPECT_TRUE(hostsim::Engine().primitives.empty()) << c.name;
        EXPECT_TRUE(hostsim::Engine().pointLights.empty()) << c.name;
        hostsim::WriteHost<std::uint8_t>(c.flag, 0);
    }
}

TEST_F(WeaponLightHost, NoToggleBytesLeaveTheEKeyUnread) {
    struct Case { const char* name; host::Addr flag; };
    const Case cases[] = {{"A", host::lighting::kNoToggleFlagA}, {"B", host::lighting::kNoToggleFlagB}};
    LightIndoors();
    for (const Case& c : cases) {
        hostsim::WriteHost<std::uint8_t>(c.flag, 1);
        hostsim::SetKeyDown('E', true);
        Frame();
        EXPECT_EQ(1u, hostsim::Engine().pointLights.size()) << c.name;
        // Once the byte clears, the key still held counts as a new press: it was not read before.
        hostsim::WriteHost<std::uint8_t>(c.flag, 0);
        Frame();
        EXPECT_TRUE(hostsim::Engine().pointLights.empty()) << c.name;
        hostsim::SetKeyDown('E', false);
        Frame();
        hostsim::SetKeyDown('E', true);
        Frame();
        hostsim::SetKeyDown('E', false);
        ASSERT_EQ(1u, hostsim::Engine().pointLights.size()) << c.name;
    }
}

}  // namespace
