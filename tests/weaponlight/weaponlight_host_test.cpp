// The weapon light on the real fieldkit.asi in the simulated host.
#include <cmath>

#include "common/host/entity.h"
#include "common/host/ped_state.h"
#include "common/host/sites.h"
#include "common/host/worldclock.h"
#include "common/patch.h"
#include "hostsim/keys.h"
#include "hostsim/raster_im2d.h"
#include "weaponlight_fixture.h"

namespace {

using weaponlight_test::WeaponLightHost;
// Runs the loaded plugin through whole simulated frames and checks what reaches the host: patched
// calls, primitives, point lights and render states. A typical test loads the plugin, sets
// switches, area and weapon, runs a frame and reads the engine's records. The fixture empties
// those records before each frame, so counts belong to the latest frame alone. The states listed
// here are the ones the restore test marks and compares.
constexpr int kSavedStates[] = {1, 6, 8, 7, 10, 11, 12, 14, 20};

int g_foreignCalls = 0;
void __cdecl ForeignAudio() { ++g_foreignCalls; }

TEST_F(WeaponLightHost, StartGate) {
    struct Case { std::uint32_t version; bool callAtAudioSite; bool starts; };
    // Either sign is enough to start: the version word 38079 or a call instruction at the audio
    // site. Only the last case lacks both.
    const Case cases[] = {{38079, true, true}, {0, true, true}, {38079, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        hostsim::ResetHost();
        hostsim::SetVersionWords(c.version, 0);
        // Five 0x90 bytes are x86 no-ops and cover exactly one near call instruction.
        if (!c.callAtAudioSite) hostsim::FillHost(host::sites::kAudioServiceCall, 0x90, 5);
        // The target must be read after the host is reset and before Load, since a changed target
        // is the proof that the plugin started.
        const hostsim::Addr hudBefore = hostsim::CallTargetAt(host::sites::kHudDrawCall);
        Load();
        EXPECT_EQ(c.starts, hostsim::CallTargetAt(host::sites::kHudDrawCall) != hudBefore) << c.version;
        plugin.reset();
        EXPECT_EQ(hudBefore, hostsim::CallTargetAt(host::sites::kHudDrawCall));
    }
}

TEST_F(WeaponLightHost, UnloadRestoresBothCallsUnlessSomeoneChainedAfter) {
    // The snapshot runs from the HUD call through the five bytes of the audio call, so a stray
    // change between the two would show as well.
    const auto before = hostsim::Snapshot(host::sites::kHudDrawCall, host::sites::kAudioServiceCall + 5);
    Load();
    plugin.reset();
    EXPECT_EQ(before, hostsim::Snapshot(host::sites::kHudDrawCall, host::sites::kAudioServiceCall + 5));

    Load();
    // This hook goes in after the plugin's own. Unloading must leave it in place, because writing
    // the old target back would cut off the later hook.
    void* ours = fk::PatchCall(host::sites::kAudioServiceCall, reinterpret_cast<void*>(&ForeignAudio));
    ASSERT_NE(nullptr, ours);
    plugin.reset();
    EXPECT_EQ(reinterpret_cast<hostsim::Addr>(&ForeignAudio), hostsim::CallTargetAt(host::sites::kAudioServiceCall));
}

TEST_F(WeaponLightHost, DarkInteriorIsOneFullScreenQuad) {
    Load();
    EXPECT_EQ(1, dark(7));
    hostsim::SetPlayerArea(3);
    Frame();
    ASSERT_EQ(1u, hostsim::Engine().primitives.size());
    const auto& quad = hostsim::Engine().primitives[0];
    ASSERT_EQ(4u, quad.vertices.size());
    // 0xEC is alpha 236 over black, the interior darkness.
    EXPECT_EQ(0xEC000000u, quad.vertices[0].color);
    EXPECT_EQ(1280.0f, quad.vertices[3].x);
    EXPECT_EQ(720.0f, quad.vertices[3].y);
    EXPECT_EQ(0.5f, quad.vertices[0].z);
}

TEST_F(WeaponLightHost, LightSpotPerWeapon) {
    Load();
    dark(1);
    light(1);
    hostsim::SetPlayerArea(3);
    struct Case { int weapon; bool spot; };
    const Case cases[] = {{25, true}, {31, true}, {0, false}, {44, false}, {45, false}};
    for (const Case& c : cases) {
        // Arming again overwrites the same weapon slot, so one Load serves all the cases.
        ArmPlayer(c.weapon);
        Frame();
        // Dark layer with a hole: four rings; light disc and rim: three more.
        EXPECT_EQ(c.spot ? 7u : 1u, hostsim::Engine().primitives.size()) << c.weapon;
        EXPECT_EQ(c.spot ? 1u : 0u, hostsim::Engine().pointLights.size()) << c.weapon;
    }
    ArmPlayer(25);
    Frame();
    ASSERT_EQ(1u, hostsim::Engine().pointLights.size());
    const hostsim::PointLight& pl = hostsim::Engine().pointLights[0];
    EXPECT_NEAR(0.45f + 22 - 0.55f, pl.position.y, 1e-3);  // nothing hit: 22 m ahead of the start
    EXPECT_NEAR(11.0f, pl.radius, 1e-4);
    for (const auto& prim : hostsim::Engine().primitives) EXPECT_EQ(4, prim.type);
    EXPECT_EQ(74u, hostsim::Engine().primitives[0].vertices.size());
}

TEST_F(WeaponLightHost, PictureOfTheLitSpotIndoors) {
    Load();
    dark(1);
    light(1);
    hostsim::SetPlayerArea(3);
    ArmPlayer(25);
    Frame();
    hostsim::Canvas canvas = hostsim::MakeCanvas(1280, 720, 0xB0A890FF);
    // Primitives are painted in the order they were recorded, since blending depends on what
    // already lies beneath.
    for (const auto& prim : hostsim::Engine().primitives) hostsim::PaintIm2DPrimitive(canvas, prim);
    ASSERT_TRUE(hostsim::WritePng(hostsim::ArtifactPath("weaponlight_indoor_spot.png"), canvas));
    // The beam ends 22 m ahead on the floor, seen about 56 px below the screen centre from the
    // camera 10 m behind and 2 m up: lit there, a screen corner under the full dark layer.
    EXPECT_LT(canvas.At(5, 5)[0], 40);
    EXPECT_GT(canvas.At(640, 416)[0], 170);
}

TEST_F(WeaponLightHost, RenderStatesAreRestored) {
    Load();
    dark(1);
    light(1);
    hostsim::SetPlayerArea(3);
    ArmPlayer(25);
    // Each state gets its own marker value, so a state left changed or restored from another one's
    // value is noticed.
    for (int s : kSavedStates) hostsim::Engine().renderStates[s] = 1000 + s;
    Frame();
    // A frame that drew nothing would leave the states alone and prove nothing; it would also make
    // the index below invalid.
    ASSERT_FALSE(hostsim::Engine().primitives.empty());
    EXPECT_EQ(0u, hostsim::Engine().primitives[0].states[1]);  // no texture while drawing
    for (int s : kSavedStates) EXPECT_EQ(std::uintptr_t(1000 + s), hostsim::Engine().renderStates[s]) << s;
}

TEST_F(WeaponLightHost, EKeyTogglesOncePerPress) {
    Load();
    dark(1);
    light(1);
    hostsim::SetPlayerArea(3);
    ArmPlayer(25);
    Frame();
    EXPECT_EQ(1u, hostsim::Engine().pointLights.size());
    hostsim::SetKeyDown('E', true);
    // Holding the key over several frames counts as one press, so the light stays off instead of
    // flickering.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(0u, hostsim::Engine().pointLights.size());
    }
    hostsim::SetKeyDown('E', false);
    // This frame lets the plugin see the key released; without it the next press would look like
    // the same one.
    Frame();
    hostsim::SetKeyDown('E', true);
    Frame();
    EXPECT_EQ(1u, hostsim::Engine().pointLights.size());
    hostsim::SetKeyDown('E', false);
    light(0);
    Frame();
    hostsim::SetKeyDown('E', true);
    Frame();
    light(1);  // switching on also turns the player's switch back on
    // E is still held down here, and that must not switch the light off again.
    Frame();
    EXPECT_EQ(1u, hostsim::Engine().pointLights.size());
}

TEST_F(WeaponLightHost, OutdoorDuskAndNoon) {
    Load();
    dark(1);
    hostsim::WriteHost<std::uint8_t>(host::worldclock::kHours, 20);
    hostsim::WriteHost<std::uint8_t>(host::worldclock::kMinutes, 30);
    Frame();
    ASSERT_EQ(1u, hostsim::Engine().primitives.size());
    EXPECT_EQ(94u, hostsim::Engine().primitives[0].vertices[0].color >> 24);
    // The minutes stay at 30, so this frame runs at 12:30.
    hostsim::WriteHost<std::uint8_t>(host::worldclock::kHours, 12);
    Frame();
    EXPECT_TRUE(hostsim::Engine().primitives.empty());
}

TEST_F(WeaponLightHost, SwitchResultsAndMissingEngine) {
    Load();
    EXPECT_EQ(1, light(-5));
    EXPECT_EQ(0, light(0));
    EXPECT_EQ(1, dark(2));
    hostsim::SetPlayerArea(3);
    hostsim::ClearEngineInstance();
    Frame();
    EXPECT_TRUE(hostsim::Engine().primitives.empty());
    hostsim::SetPlayer(nullptr);
    // Nothing is checked after this frame: the test only needs it to return with neither player
    // nor engine.
    Frame();
}

}  // namespace
